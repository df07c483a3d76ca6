#include "engine/filters/OTACascadeFilter.h"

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
}

forcedinline StereoLanes OTACascadeFilter::processSample (StereoLanes x) noexcept
{
    const float kk = k.next();

    // The linear solution runs on the previous input; the current one enters
    // through the half-sample estimate ih only.
    const StereoLanes ih = (x + zi) * 0.5f;
    const StereoLanes m = tanhRatio (1.96f * s3);
    const StereoLanes fb = 1.96f * kk * m * s3;

    const StereoLanes a0 = f * tanhRatio (1.1f * ih - s0 - fb);
    const StereoLanes a1 = f * tanhRatio (1.1f * s0 - s1);
    const StereoLanes a2 = f * tanhRatio (1.1f * s1 - s2);
    const StereoLanes a3 = f * tanhRatio (1.1f * s2 - s3);

    // One division per stage gain, shared by the solution and the stage outputs.
    const StereoLanes d0 = 1.0f / (1.0f + a0);
    const StereoLanes d1 = 1.0f / (1.0f + a1);
    const StereoLanes d2 = 1.0f / (1.0f + a2);
    const StereoLanes e = 1.0f / (1.0f + a3);

    const StereoLanes c1 = 1.1f * a1 * d0;
    const StereoLanes c2 = 1.1f * a2 * d1;
    const StereoLanes c3 = 1.1f * a3 * d2;

    const StereoLanes y = ((((1.1f * a0 * zi + s0) * c1 + s1) * c2 + s2) * c3 + s3) * e
                        / (1.0f + 1.96f * kk * m * a0 * c1 * c2 * c3 * e);

    const StereoLanes u0 = 1.1f * zi - 1.96f * kk * m * y;
    const StereoLanes o0 = (a0 * u0 + s0) * d0;
    const StereoLanes o1 = (1.1f * a1 * o0 + s1) * d1;
    const StereoLanes o2 = (1.1f * a2 * o1 + s2) * d2;

    s0 += 2.0f * a0 * (u0 - o0);
    s1 += 2.0f * a1 * (1.1f * o0 - o1);
    s2 += 2.0f * a2 * (1.1f * o1 - o2);
    s3 += 2.0f * a3 * (1.1f * o2 - y);
    zi = x;

    return y;
}

void OTACascadeFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                      int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (zi, s0, s1, s2, s3);
}
