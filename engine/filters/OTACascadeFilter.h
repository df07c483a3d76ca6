#pragma once

#include "engine/filters/ResonanceSmoother.h"
#include "engine/filters/SynthFilter.h"

// Four transconductance stages with a gain of 1.1 between stages and a
// saturating feedback ("Roly").
class OTACascadeFilter final : public SynthFilter
{
public:
    OTACascadeFilter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    StereoLanes zi; // previous input
    StereoLanes s0, s1, s2, s3; // stage states
    float f = 0.0f;  // prewarped gain
    ResonanceSmoother k; // feedback amount

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
