#include "engine/filters/OTACascadeFilter.h"

#include "core/dsp/KernelTargets.h"

OTACascadeFilter::OTACascadeFilter()
    : SynthFilter ("Roly", "Other filters")
{
}

void OTACascadeFilter::reset()
{
    zi = s0 = s1 = s2 = s3 = 0.0f;
    k.reset (sampleRate);
    updateCountdown = 0;
}

void OTACascadeFilter::updateCoefficients()
{
    f = prewarpedGain();
    k.setTarget (normalisedResonance (resonance) * 4.4444447f * 0.425f);

    auto& p = polynomials;
    for (int i = 0; i < 3; ++i)
    {
        const float n = tanhRatioNumerator[i], d = tanhRatioDenominator[i], gain = f * n;
        p.gain[i] = gain;
        p.plain[i] = d;
        p.passed[i] = d + gain;
        p.gainShaper[i] = DualStereoLanes (gain, n);
        p.passedShaper[i] = DualStereoLanes (d + gain, d);
    }
}

// Stage k's gain is ak = Pk / Qk, Pk = f tanhRatio's numerator and Qk its
// denominator at the stage's input; Rk = Qk + Pk, so that 1 / (1 + ak) is
// dk = Qk / Rk and ak / (1 + ak) is Bk = Pk / Rk. The three inner stages and
// the feedback shaper m depend on the states alone and are divided out at
// once, four lanes at a time.
//
// The solution y is taken with a0's Q0 and R0 multiplied through, so that it
// waits for no division of its own stage. Each stage output is affine in y,
// ok = Hk - Gk y, and a state moves by 2 Bk (1.1 o(k-1) - sk), which its
// stage's equations give as well; so the new states are one multiply-add
// away from y.
forcedinline StereoLanes OTACascadeFilter::processSample (State& st, StereoLanes x) noexcept
{
    const auto& p = polynomials;
    const float kk = k.next();
    const StereoLanes state0 = st.s0, state1 = st.s1, state2 = st.s2, state3 = st.s3, previousInput = st.zi;

    const DualStereoLanes v12 (1.1f * state0 - state1, 1.1f * state1 - state2), v3m (1.1f * state2 - state3, 1.96f * state3);
    const DualStereoLanes sq12 = v12 * v12, sq3m = v3m * v3m;
    const DualStereoLanes Q12 = quadratic (p.plain, sq12), Q3m = quadratic (p.plain, sq3m);
    const DualStereoLanes P12 = quadratic (p.gain, sq12), R12 = quadratic (p.passed, sq12);
    const DualStereoLanes a12 = P12 / Q12, B12 = P12 / R12, d12 = Q12 / R12;
    const DualStereoLanes a3m = quadratic (p.gainShaper, sq3m) / Q3m, e3 = Q3m / quadratic (p.passedShaper, sq3m);

    const StereoLanes a1 = a12.low(), a2 = a12.high(), a3 = a3m.low(), m = a3m.high();
    const StereoLanes B1 = B12.low(), B2 = B12.high(), d1 = d12.low(), d2 = d12.high(), e = e3.low();

    const StereoLanes km = 1.96f * kk * m;
    const StereoLanes v0 = 1.1f * ((x + previousInput) * 0.5f) - state0 - km * state3;
    const StereoLanes sq0 = v0 * v0;
    const StereoLanes P0 = quadratic (p.gain, sq0), Q0 = quadratic (p.plain, sq0), R0 = quadratic (p.passed, sq0);

    const StereoLanes c2 = 1.1f * a2 * d1, c3 = 1.1f * a3 * d2;
    const StereoLanes g1 = 1.1f * a1 * (c2 * c3 * e);
    const StereoLanes rest = ((state1 * c2 + state2) * c3 + state3) * e;
    const StereoLanes num = g1 * (1.1f * P0 * previousInput + state0 * Q0) + rest * R0;
    const StereoLanes den = R0 + km * g1 * P0;

    const DualStereoLanes Bd0 = DualStereoLanes (P0, Q0) / DualStereoLanes (R0, R0);
    const StereoLanes B0 = Bd0.low(), d0 = Bd0.high();
    const StereoLanes y = num / den;

    // u0 = 1.1 zi - km y; o0 = B0 u0 + d0 s0; ok = 1.1 Bk o(k-1) + dk sk.
    const StereoLanes H0 = 1.1f * B0 * previousInput + d0 * state0, G0 = B0 * km;
    const StereoLanes H1 = 1.1f * B1 * H0 + d1 * state1, G1 = 1.1f * B1 * G0;
    const StereoLanes H2 = 1.1f * B2 * H1 + d2 * state2, G2 = 1.1f * B2 * G1;

    st.s0 = (state0 + 2.0f * B0 * (1.1f * previousInput - state0)) - (2.0f * G0) * y;
    st.s1 = (state1 + 2.0f * B1 * (1.1f * H0 - state1)) - (2.2f * B1 * G0) * y;
    st.s2 = (state2 + 2.0f * B2 * (1.1f * H1 - state2)) - (2.2f * B2 * G1) * y;
    st.s3 = (state3 + 2.2f * a3 * H2) - (2.0f * a3 * (1.1f * G2 + 1.0f)) * y;
    st.zi = x;

    return y;
}

PYX_KERNEL_WITH_AVX2 void OTACascadeFilter::processBlock (float* left, float* right, const float* cutoffs,
                                                          const float* resonances, int numSamples,
                                                          const FilterSlotStages& around)
{
    State state { zi, s0, s1, s2, s3 };
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this, &state] (StereoLanes x) { return processSample (state, x); });
    zi = state.zi;
    s0 = state.s0;
    s1 = state.s1;
    s2 = state.s2;
    s3 = state.s3;
    flushDenormals (zi, s0, s1, s2, s3);
}

void OTACascadeFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                      int numSamples, const FilterSlotStages& around)
{
    processBlock (left, right, cutoffs, resonances, numSamples, around);
}
