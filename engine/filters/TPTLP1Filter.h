#pragma once

#include "engine/filters/SynthFilter.h"

// One-pole low-pass in topology-preserving form ("LP 6").
class TPTLP1Filter final : public SynthFilter
{
public:
    TPTLP1Filter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    float G = 0.0f; // one-pole gain g / (1 + g)
    StereoLanes s; // integrator state
};
