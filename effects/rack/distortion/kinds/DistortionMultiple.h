#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Static waveshaper": an input high-pass, one of seven memoryless curves
// chosen by "Shape", and the tone filter.
class DistortionMultiple : public Distortion
{
public:
    enum Curve { tanhCurve, atanCurve, sineCurve, squareCurve, rectifierCurve, wkCurve, foldoverCurve, numCurves };

    DistortionMultiple();

    juce::String getName() const override { return "Static waveshaper"; }
    juce::String getCategory() const override { return "Static Waveshaping"; }
    juce::String getShortId() const override { return "MULTIPLE"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    // The curve a "Shape" value selects (numCurves for a value outside 0..1).
    static int curveFor (float shapeControl) noexcept;

    // v reflected into -1..1 at its edges, for any finite v.
    static float foldover (float v) noexcept;
    static float shape (int curve, float v) noexcept;

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    DistortionOnePole highPass, tone;
};
