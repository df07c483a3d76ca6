#pragma once

#include "core/parameters/PluginParameter.h"

// A continuous parameter. A skew other than 1 bends the mapping between the
// normalised and the real value (normalised = proportion ^ skew).
class FloatParameter : public PluginParameter
{
public:
    FloatParameter (const juce::String& parameterID, const juce::String& parameterName, const juce::String& parameterLabel,
                    float minimumReal, float maximumReal, float defaultReal);

    float getValue() const override;
    float getRealValueForText (const juce::String& text) const override;
    bool storeNormalisedValue (float normalised) override;
    float normalisedToReal (float normalised) const override;
    float realToNormalised (float real) const override;

    // Converts numValues normalised values (0..1; callers clip first) in place
    // into real values, with one conversion for a constant block. Nothing is
    // clamped; a range of 0..1 leaves the values as they are.
    void normalisedBufferToReal (float* values, int numValues) const noexcept;

    // Chooses the skew that puts centreReal at normalised 0.5. The default keeps
    // its real value and the current value is reset to the default, silently.
    void setSkewForCentre (float centreReal);

    float getSkew() const noexcept { return skew; }

    // True when a and b differ by less than float precision: the difference
    // is below the smallest normal float or at most max (a, b) * epsilon.
    static bool isWithinFloatPrecision (float a, float b) noexcept;

    // The host, detected once at construction. Pro Tools gets a coarser change
    // threshold; tests may set hostType.type to exercise that.
    juce::PluginHostType hostType;

private:
    std::atomic<float> value { 0.0f };
    float skew = 1.0f;

    // The last skewed conversion, the normalised value's bits above the real
    // value's, so that a value read block after block is worked out once; one
    // atomic, as any thread may convert. It starts on a pattern no stored
    // value has.
    mutable std::atomic<uint64_t> lastSkewedConversion { ~uint64_t {} };
};
