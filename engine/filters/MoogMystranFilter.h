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
    // Another ladder, of any output, shares the pass.
    bool processSeries (const FilterSlotPass& first, SynthFilter& next, const FilterSlotPass& second,
                        int numSamples) override;
    void updateCoefficients() override;

    StereoLanes zi; // previous input
    StereoLanes s0, s1, s2, s3; // stage states
    float f = 0.0f;  // prewarped gain
    float r = 0.0f;  // feedback amount
    int mode = 0;

private:
    // The states as a block runs them: the previous input, s0 and s1 in one
    // register, s2 and s3 in another. Pair holds a stereo pair (or two, one
    // per ladder, when two ladders run side by side), Dual two of those.
    template <typename Pair, typename Dual>
    struct Lanes
    {
        Pair zi;
        Dual s01, s23;
    };

    // What a block step reads: the feedback amount and the stage gains'
    // rational functions with f folded in, as quadratics in the square of
    // the stage input (highest power first), refreshed with f (see
    // processSample).
    template <typename Pair, typename Dual>
    struct Coefficients
    {
        Pair r;
        Dual gain[3];   // f times tanhRatio's numerator
        Dual passed[3]; // tanhRatio's denominator plus the above
        Dual last[3];   // passed in s2's lanes, the denominator alone in s3's
        Dual plain[3];  // the denominator alone
    };

    using State = Lanes<StereoLanes, DualStereoLanes>;
    // Two ladders a few samples apart (see runSeriesSamplesApart): the first
    // ladder's pair in the low lanes of each register, the second's in the high.
    using JoinedState = Lanes<DualStereoLanes, QuadStereoLanes>;
    using JoinedCoefficients = Coefficients<DualStereoLanes, QuadStereoLanes>;
    template <int outputMode>
    struct SeriesSteps;

    template <int outputMode>
    void processWithOutput (float* left, float* right, const float* cutoffs, const float* resonances,
                            int numSamples, const FilterSlotStages& around);

    template <int outputMode>
    void processSeriesWithOutput (const FilterSlotPass& first, MoogMystranFilter& next, const FilterSlotPass& second,
                                  int numSamples);

    State loadState() const noexcept;
    void storeState (const State& state) noexcept;

    // The output mode a block function runs: 0, 1, or 2 for band-pass.
    int outputMode() const noexcept { return mode == 0 || mode == 1 ? mode : 2; }

    template <int outputMode, typename Pair, typename Dual>
    static Pair processSample (const Coefficients<Pair, Dual>& p, Lanes<Pair, Dual>& state, Pair x) noexcept;

    // One output sample: the ladder's, raised by the square root of two.
    template <int outputMode, typename Pair, typename Dual>
    static Pair processRaised (const Coefficients<Pair, Dual>& p, Lanes<Pair, Dual>& state, Pair x) noexcept
    {
        return processSample<outputMode> (p, state, x) * 1.4142135f;
    }

    Coefficients<StereoLanes, DualStereoLanes> polynomials;
};
