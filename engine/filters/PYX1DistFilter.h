#pragma once

#include "engine/filters/SynthFilter.h"

// A one-pole low-pass into a wave folder, with a 10 Hz DC blocker.
class PYX1DistFilter : public SynthFilter
{
public:
    PYX1DistFilter();

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    // Folds values above 1 back as a triangle within -1..1 and clips values
    // below -1.
    static float fold (float v) noexcept;

    float s1 = 0.0f;
    float s2 = 0.0f;
    float a = 0.0f;
    float outGain = 0.0f;
    float gain = 0.0f;
    float dcCoef = 0.0f;
    float dcState = 0.0f;

private:
    float processSample (float x) noexcept;
};
