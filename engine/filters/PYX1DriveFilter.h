#pragma once

#include "engine/filters/SynthFilter.h"

// A one-pole low-pass into a soft saturator whose gain and hardness rise with
// the resonance.
class PYX1DriveFilter : public SynthFilter
{
public:
    PYX1DriveFilter();

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    // Gain drive + 1 for small v, tending to +-(drive + 1) / drive.
    static float saturate (float v, float drive) noexcept;

    float s1 = 0.0f;
    float s2 = 0.0f;
    float a = 0.0f;
    float drive = 0.0f;

private:
    float processSample (float x) noexcept;
};
