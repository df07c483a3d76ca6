#pragma once

#include "engine/filters/ResonanceSmoother.h"
#include "engine/filters/SynthFilter.h"

// Diode ladder solved with a non-linear zero-delay method ("EMS VCS3").
class DiodeFontanaFilter final : public SynthFilter
{
public:
    DiodeFontanaFilter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    StereoLanes zi; // previous input
    StereoLanes s0, s1, s2, s3; // stage states
    float f = 0.0f;  // prewarped gain
    ResonanceSmoother k; // feedback amount, 0.5..7.5
    // Set by reset: the first coefficient refresh afterwards snaps k to its
    // new target instead of gliding there.
    bool pendingJump = false;

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
