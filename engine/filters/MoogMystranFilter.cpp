#include "engine/filters/MoogMystranFilter.h"

#include "core/dsp/KernelTargets.h"

namespace
{
juce::String ladderName (int mode)
{
    return mode == 0 ? "Mogy - LP" : mode == 1 ? "Mogy - HP" : "Mogy - BP";
}
} // namespace

MoogMystranFilter::MoogMystranFilter (int filterMode)
    : SynthFilter (ladderName (filterMode), "Moog Transistor Ladder"), mode (filterMode)
{
}

void MoogMystranFilter::reset()
{
    zi = s0 = s1 = s2 = s3 = 0.0f;
    updateCountdown = 0;
}

void MoogMystranFilter::updateCoefficients()
{
    f = prewarpedGain();
    r = normalisedResonance (resonance) * 4.4444447f;

    polynomials.r = r;
    for (int i = 0; i < 3; ++i)
    {
        const float gain = f * tanhRatioNumerator[i], plain = tanhRatioDenominator[i], passed = plain + gain;
        polynomials.gain[i] = gain;
        polynomials.passed[i] = passed;
        polynomials.last[i] = DualStereoLanes (passed, plain);
        polynomials.plain[i] = plain;
    }
}

// The ladder's stage gains are Ak = f tanhRatio (vk), with v0 = ih - r s3 the
// input stage's drive and v1..v4 the states s0..s3. Stage k + 1 (k = 0..2)
// turns its input sum tk = sk + (what flows in) into its output
// ok = tk / (1 + Ak+1) and hands Bk+1 tk on, Bk+1 = Ak+1 / (1 + Ak+1); each
// state then moves to 2 ok - sk, and s3 to 2 y - s3. B1 and B2 come from one
// division over the s0/s1 register, B3 and A4 from one over s2/s3.
//
// The solution is one division, y = (s3 + B3 s2 + B3 B2 s1 + B3 B2 B1 (s0 + A0 x))
// / (1 + A4 + r A0 B3 B2 B1), taken with A0's numerator and denominator so that
// it need not wait for A0's own division. Every stage sum is affine in y,
// tk = Hk - Gk y, so the new states are one multiply-add away from y.
template <int outputMode, typename Pair, typename Dual>
forcedinline Pair MoogMystranFilter::processSample (const Coefficients<Pair, Dual>& p, Lanes<Pair, Dual>& state,
                                                    Pair x) noexcept
{
    const auto r = p.r;
    const Pair s0 = state.s01.low(), s1 = state.s01.high(), s2 = state.s23.low(), s3 = state.s23.high();

    const Dual a01 = state.s01 * state.s01, a23 = state.s23 * state.s23;
    const Dual B12 = quadratic (p.gain, a01) / quadratic (p.passed, a01);
    const Dual B3A4 = quadratic (p.gain, a23) / quadratic (p.last, a23);
    const Pair B1 = B12.low(), B2 = B12.high(), B3 = B3A4.low(), A4 = B3A4.high();

    const Pair v0 = (state.zi + x) * 0.5f - r * s3;
    const Pair a0 = v0 * v0;
    const Pair fp0 = quadratic (p.gain, a0);
    const Pair q0 = quadratic (p.plain, a0);
    const Pair A0 = fp0 / q0;

    const Pair B32 = B3 * B2, B321 = B32 * B1;
    const Pair num = (q0 * s3 + B3 * (q0 * s2)) + (B32 * (q0 * s1) + B321 * (q0 * s0 + fp0 * x));
    const Pair den = q0 * (1.0f + A4) + B321 * (r * fp0);
    const Pair y = num / den;

    const Pair H0 = s0 + A0 * x, H1 = s1 + B1 * H0, H2 = s2 + B2 * H1;
    const Pair G0 = r * A0, G1 = B1 * G0, G2 = B2 * G1;
    // sk moves to 2 (1 - Bk+1) (Hk - Gk y) - sk, s3 (the high lanes of s23) to
    // 2 y - s3. At low cutoffs the Bk are small and a state moves little per
    // sample, so 1 - Bk, rounded, would bias every step: the Hk terms take
    // 2 Hk - sk - 2 Bk+1 Hk instead.
    const Dual twoB01 = B12 + B12, twoB23 = B3A4 + B3A4;
    const Dual twoR01 = 2.0f - twoB01, twoR23 = 2.0f - twoB23;
    const Dual H01 (H0, H1), H23 (H2, 0.0f), Y (y, y);
    state.s01 = ((2.0f * H01 - state.s01) - twoB01 * H01) - (twoR01 * Dual (G0, G1)) * Y;
    state.s23 = ((2.0f * H23 - state.s23) - twoB23 * H23) - Dual (twoR23.low() * G2, -2.0f) * Y;
    state.zi = x;

    if constexpr (outputMode == 0)
        return y;

    // The stage outputs ok = Rk+1 tk, Rk = 1 - Bk.
    const Pair o2 = (1.0f - B2) * (H1 - G1 * y), o3 = (1.0f - B3) * (H2 - G2 * y);
    if constexpr (outputMode == 1)
    {
        const Pair o1 = (1.0f - B1) * (H0 - G0 * y);
        return (x - r * y) - 4.0f * o1 + 6.0f * o2 - 4.0f * o3 + y;
    }
    return o2 - 2.0f * o3 + y;
}

MoogMystranFilter::State MoogMystranFilter::loadState() const noexcept
{
    return { zi, { s0, s1 }, { s2, s3 } };
}

void MoogMystranFilter::storeState (const State& state) noexcept
{
    zi = state.zi;
    s0 = state.s01.low();
    s1 = state.s01.high();
    s2 = state.s23.low();
    s3 = state.s23.high();
    flushDenormals (zi, s0, s1, s2, s3);
}

template <int outputMode>
PYX_KERNEL_WITH_AVX2 void MoogMystranFilter::processWithOutput (float* left, float* right, const float* cutoffs,
                                                                const float* resonances, int numSamples,
                                                                const FilterSlotStages& around)
{
    auto state = loadState();
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, [this, &state] (StereoLanes x)
                              { return processRaised<outputMode> (polynomials, state, x); });
    storeState (state);
}

void MoogMystranFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                       int numSamples, const FilterSlotStages& around)
{
    if (outputMode() == 0)
        processWithOutput<0> (left, right, cutoffs, resonances, numSamples, around);
    else if (outputMode() == 1)
        processWithOutput<1> (left, right, cutoffs, resonances, numSamples, around);
    else
        processWithOutput<2> (left, right, cutoffs, resonances, numSamples, around);
}

namespace
{
// Two pairs side by side, a's in the low lanes.
forcedinline DualStereoLanes joined (StereoLanes a, StereoLanes b) noexcept
{
    return { a, b };
}

forcedinline QuadStereoLanes joined (DualStereoLanes a, DualStereoLanes b) noexcept
{
    return { joined (a.low(), b.low()), joined (a.high(), b.high()) };
}
} // namespace

// The steps of two ladders in series, for runSeriesSamplesApart.
template <int outputMode>
struct MoogMystranFilter::SeriesSteps
{
    MoogMystranFilter& firstLadder;
    MoogMystranFilter& secondLadder;
    State a = firstLadder.loadState(), b = secondLadder.loadState();
    JoinedState joinedState {};
    JoinedCoefficients coefficients {};

    forcedinline StereoLanes first (StereoLanes x) { return processRaised<outputMode> (firstLadder.polynomials, a, x); }
    forcedinline StereoLanes second (StereoLanes x) { return processRaised<outputMode> (secondLadder.polynomials, b, x); }
    forcedinline DualStereoLanes both (DualStereoLanes x) { return processRaised<outputMode> (coefficients, joinedState, x); }

    void refreshed() noexcept
    {
        const auto& p = firstLadder.polynomials;
        const auto& q = secondLadder.polynomials;
        coefficients.r = joined (p.r, q.r);
        for (int i = 0; i < 3; ++i)
        {
            coefficients.gain[i] = joined (p.gain[i], q.gain[i]);
            coefficients.passed[i] = joined (p.passed[i], q.passed[i]);
            coefficients.last[i] = joined (p.last[i], q.last[i]);
            coefficients.plain[i] = joined (p.plain[i], q.plain[i]);
        }
    }

    forcedinline void join() noexcept
    {
        refreshed();
        joinedState = { joined (a.zi, b.zi), joined (a.s01, b.s01), joined (a.s23, b.s23) };
    }

    forcedinline void part() noexcept
    {
        const auto& j = joinedState;
        a = { j.zi.low(), { j.s01.low().low(), j.s01.high().low() }, { j.s23.low().low(), j.s23.high().low() } };
        b = { j.zi.high(), { j.s01.low().high(), j.s01.high().high() }, { j.s23.low().high(), j.s23.high().high() } };
    }
};

template <int outputMode>
PYX_KERNEL_WITH_AVX2 void MoogMystranFilter::processSeriesWithOutput (const FilterSlotPass& first, MoogMystranFilter& next,
                                                                      const FilterSlotPass& second, int numSamples)
{
    SeriesSteps<outputMode> steps { *this, next };
    runSeriesSamplesApart (*this, first, next, second, numSamples, steps);
    storeState (steps.a);
    next.storeState (steps.b);
}

// Two ladders of one output run their samples side by side.
bool MoogMystranFilter::processSeries (const FilterSlotPass& first, SynthFilter& next, const FilterSlotPass& second,
                                       int numSamples)
{
    auto* ladder = dynamic_cast<MoogMystranFilter*> (&next);

    if (ladder == nullptr || ladder == this || ladder->outputMode() != outputMode())
        return false;

    if (outputMode() == 0)
        processSeriesWithOutput<0> (first, *ladder, second, numSamples);
    else if (outputMode() == 1)
        processSeriesWithOutput<1> (first, *ladder, second, numSamples);
    else
        processSeriesWithOutput<2> (first, *ladder, second, numSamples);

    return true;
}
