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
}

// The ladder's stage gains are Ak = f * tanhRatio (vk), with v0 the input
// stage's drive ih - r s3 and v1..v4 the states s0..s3. Stage k + 1 (k = 0..2)
// passes its input sum tk = sk + (what flows in) as the output ok = tk / (1 + Ak+1)
// and hands on Bk+1 tk, with Bk+1 = Ak+1 / (1 + Ak+1); each state then moves to
// 2 ok - sk, and s3 to 2 y - s3. Every stage sum is affine in the solved output
// y, so the new states are one multiply-add away from y, and the solution
// itself is one division: y = (s3 + B3 s2 + B3 B2 s1 + B3 B2 B1 (s0 + A0 x))
// / (1 + A4 + r A0 B3 B2 B1), taken with A0's numerator and denominator so
// that it need not wait for A0's own division.
template <int outputMode>
forcedinline StereoLanes MoogMystranFilter::processSample (State& state, StereoLanes x, float f, float r) noexcept
{
    const StereoLanes s0 = state.s0, s1 = state.s1, s2 = state.s2, s3 = state.s3;

    const auto t0 = tanhRatioTerms ((state.zi + x) * 0.5f - r * s3);
    const auto t1 = tanhRatioTerms (s0);
    const auto t2 = tanhRatioTerms (s1);
    const auto t3 = tanhRatioTerms (s2);
    const auto t4 = tanhRatioTerms (s3);

    const StereoLanes fp0 = f * t0.numerator, fp1 = f * t1.numerator, fp2 = f * t2.numerator;
    const StereoLanes fp3 = f * t3.numerator, fp4 = f * t4.numerator;

    const StereoLanes A0 = fp0 / t0.denominator;
    const StereoLanes A4 = fp4 / t4.denominator;
    const StereoLanes B1 = fp1 / (t1.denominator + fp1);
    const StereoLanes B2 = fp2 / (t2.denominator + fp2);
    const StereoLanes B3 = fp3 / (t3.denominator + fp3);

    const StereoLanes q0 = t0.denominator;
    const StereoLanes B32 = B3 * B2, B21 = B2 * B1, B321 = B32 * B1;
    const StereoLanes num = (q0 * s3 + B3 * (q0 * s2)) + (B32 * (q0 * s1) + B321 * (q0 * s0 + fp0 * x));
    const StereoLanes den = q0 * (1.0f + A4) + B321 * (r * fp0);
    const StereoLanes y = num / den;

    // Stage sums tk = Hk - Gk y, their outputs ok = Rk+1 tk with Rk = 1 - Bk.
    const StereoLanes R1 = 1.0f - B1, R2 = 1.0f - B2, R3 = 1.0f - B3;
    const StereoLanes g1 = B1 * A0, g2 = B21 * A0;
    const StereoLanes H0 = s0 + A0 * x;
    const StereoLanes H1 = (s1 + B1 * s0) + g1 * x;
    const StereoLanes H2 = (s2 + B2 * (s1 + B1 * s0)) + g2 * x;
    const StereoLanes G0 = r * A0, G1 = r * g1, G2 = r * g2;

    const StereoLanes twoR1 = 2.0f * R1, twoR2 = 2.0f * R2, twoR3 = 2.0f * R3;
    state.s0 = (twoR1 * H0 - s0) - (twoR1 * G0) * y;
    state.s1 = (twoR2 * H1 - s1) - (twoR2 * G1) * y;
    state.s2 = (twoR3 * H2 - s2) - (twoR3 * G2) * y;
    state.s3 = 2.0f * y - s3;
    state.zi = x;

    if constexpr (outputMode == 0)
        return y;

    const StereoLanes o2 = R2 * (H1 - G1 * y), o3 = R3 * (H2 - G2 * y);
    if constexpr (outputMode == 1)
    {
        const StereoLanes o1 = R1 * (H0 - G0 * y);
        return (x - r * y) - 4.0f * o1 + 6.0f * o2 - 4.0f * o3 + y;
    }
    return o2 - 2.0f * o3 + y;
}

template <int outputMode>
PYX_KERNEL_WITH_AVX2 void MoogMystranFilter::processWithOutput (float* left, float* right, const float* cutoffs, const float* resonances,
                                           int numSamples, const FilterSlotStages& around)
{
    // Every output sample leaves the ladder raised by the square root of two.
    State state { zi, s0, s1, s2, s3 };
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, [this, &state] (StereoLanes x)
                              { return processSample<outputMode> (state, x, f, r) * 1.4142135f; });
    zi = state.zi;
    s0 = state.s0;
    s1 = state.s1;
    s2 = state.s2;
    s3 = state.s3;
    flushDenormals (zi, s0, s1, s2, s3);
}

void MoogMystranFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                       int numSamples, const FilterSlotStages& around)
{
    if (mode == 0)
        processWithOutput<0> (left, right, cutoffs, resonances, numSamples, around);
    else if (mode == 1)
        processWithOutput<1> (left, right, cutoffs, resonances, numSamples, around);
    else
        processWithOutput<2> (left, right, cutoffs, resonances, numSamples, around);
}
