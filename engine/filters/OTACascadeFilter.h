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
    struct State
    {
        StereoLanes zi, s0, s1, s2, s3;
    };

    // The stage gains' rational functions as quadratics in the square of the
    // stage input (highest power first), f folded into the numerators,
    // refreshed with f. The stages' inputs run in pairs: stages 1 and 2 in
    // one register, stage 3 and the feedback shaper (which has no f) in
    // another.
    struct Polynomials
    {
        DualStereoLanes gain[3];        // f times tanhRatio's numerator
        DualStereoLanes plain[3];       // tanhRatio's denominator
        DualStereoLanes passed[3];      // the two above summed
        DualStereoLanes gainShaper[3];  // gain for stage 3, the plain numerator for the shaper
        DualStereoLanes passedShaper[3]; // passed for stage 3, the denominator for the shaper
    };

    void processBlock (float* left, float* right, const float* cutoffs, const float* resonances, int numSamples,
                       const FilterSlotStages& around);
    StereoLanes processSample (State& state, StereoLanes x) noexcept;

    Polynomials polynomials;
};
