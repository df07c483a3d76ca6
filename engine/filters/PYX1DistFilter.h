#pragma once

#include "engine/filters/SynthFilter.h"

// A one-pole low-pass into a wave folder, with a 10 Hz DC blocker.
class PYX1DistFilter : public SynthFilter
{
public:
    PYX1DistFilter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    // Folds values above 1 back as a triangle within -1..1 and clips values
    // below -1.
    static float fold (float v) noexcept;

    StereoLanes s1;
    StereoLanes s2;
    float a = 0.0f;
    float outGain = 0.0f;
    float gain = 0.0f;
    float dcCoef = 0.0f;
    StereoLanes dcState;

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
