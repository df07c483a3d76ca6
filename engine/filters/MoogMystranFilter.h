#pragma once

#include "engine/filters/SynthFilter.h"

// Transistor ladder solved with a non-linear zero-delay method, with low-,
// high- and band-pass outputs ("Mogy - LP", "Mogy - HP", "Mogy - BP").
class MoogMystranFilter final : public SynthFilter
{
public:
    // mode 0 low-pass, 1 high-pass, any other value band-pass.
    explicit MoogMystranFilter (int mode);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    StereoLanes zi; // previous input
    StereoLanes s0, s1, s2, s3; // stage states
    float f = 0.0f;  // prewarped gain
    float r = 0.0f;  // feedback amount
    int mode = 0;

private:
    // The states as a block runs them: s0 and s1 in one register, s2 and s3
    // in another.
    struct State
    {
        StereoLanes zi;
        DualStereoLanes s01, s23;
    };

    // The stage gains' rational functions with f folded in, as quadratics
    // in the square of the stage input (highest power first), refreshed with
    // f (see processSample).
    struct Polynomials
    {
        DualStereoLanes gain[3];   // f times tanhRatio's numerator
        DualStereoLanes passed[3]; // tanhRatio's denominator plus the above
        DualStereoLanes last[3];   // passed in s2's lanes, the denominator alone in s3's
        DualStereoLanes plain[3];  // the denominator alone
    };

    template <int outputMode>
    void processWithOutput (float* left, float* right, const float* cutoffs, const float* resonances,
                            int numSamples, const FilterSlotStages& around);

    template <int outputMode>
    StereoLanes processSample (State& state, StereoLanes x) const noexcept;

    Polynomials polynomials;
};
