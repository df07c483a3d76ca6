#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Bit Crusher": drops 0 .. 14 of 16 bits ("Depth"), soft-saturates, holds
// each value for 1 .. 200 samples ("Rate") and runs the tone filter.
class DistortionBitCrusher : public Distortion
{
public:
    DistortionBitCrusher();

    juce::String getName() const override { return "Bit Crusher"; }
    juce::String getCategory() const override { return "Static Waveshaping"; }
    juce::String getShortId() const override { return "BITC"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    // r (-1..1) at 16 bits with the lowest droppedBits cleared, two's
    // complement (negative values round down), as a fraction of 32767.
    static float quantise (float r, int droppedBits) noexcept;

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    float saturate (float v) const noexcept { return (saturation + 1.0f) * v / (std::abs (v) * saturation + 1.0f); }

    int quantiseCounter = 0;
    float saturationSwitch = 0.2f, saturation = 0.49382716f;
    std::array<float, 2> heldQuantised {};
    int droppedBits = 0;
    int holdCounter = 0, holdLength = 1;
    std::array<float, 2> heldOutput {};
    DistortionOnePole tone;
};
