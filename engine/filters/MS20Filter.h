#pragma once

#include "engine/filters/ResonanceSmoother.h"
#include "engine/filters/SynthFilter.h"

// Two-pole low-pass with saturating feedback, working on the previous
// sample's input ("Corgy").
class MS20Filter final : public SynthFilter
{
public:
    MS20Filter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    StereoLanes xp; // previous input
    StereoLanes s0, s1; // states
    float g = 0.0f;  // prewarped gain
    ResonanceSmoother k; // feedback amount

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
