/*
 * Runs a two-state low-pass whose saturation is worked out afresh from its own state at each
 * sample. updateCoefficients sets g and the target for k, which processSample steps once per
 * sample inside processStereo's block run.
 */
#include "engine/filters/MS20Filter.h"

MS20Filter::MS20Filter()
    : SynthFilter ("Corgy", "Other filters")
{
}

void MS20Filter::reset()
{
    xp = s0 = s1 = 0.0f;
    k.reset (sampleRate);
    updateCountdown = 0;
}

void MS20Filter::updateCoefficients()
{
    g = prewarpedGain();
    // A normalised resonance of 1 sets a target of about 2.93.
    k.setTarget (normalisedResonance (resonance) * 4.4444447f * 0.65999997f);
}

forcedinline StereoLanes MS20Filter::processSample (StereoLanes x) noexcept
{
    const float kk = k.next();
    const float gg = g * g;

    // t comes from the stored s0, so o0 and o1 follow from one linear solve sharing the reciprocal
    // H, without iteration.
    const StereoLanes t = tanhRatio (kk * s0);
    const StereoLanes H = 1.0f / (kk * gg * t + g * (g + 1.0f) + g + 1.0f);

    const StereoLanes o0 = ((g + 1.0f) * s0 - kk * g * t * s1 + g * (g + 1.0f) * xp) * H;
    const StereoLanes o1 = (gg * xp + s0 * g + g * s1 + s1) * H;

    s0 += 2.0f * g * (xp - o0 - t * kk * o1);
    s1 += 2.0f * g * (t * kk * o1 + o0 - o1);
    xp = x;

    return o1;
}

void MS20Filter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (xp, s0, s1);
}
