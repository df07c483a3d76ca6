#pragma once

#include "engine/filters/SynthFilter.h"

// A one-pole low-pass into a soft saturator whose gain and hardness rise with
// the resonance.
class PYX1DriveFilter : public SynthFilter
{
public:
    PYX1DriveFilter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    // Gain drive + 1 for small v, tending to +-(drive + 1) / drive.
    template <typename Value>
    static Value saturate (Value v, float drive) noexcept;

    StereoLanes s1;
    StereoLanes s2;
    float a = 0.0f;
    float drive = 0.0f;

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
