/*
 * Solves a four-stage diode ladder with feedback, one stereo sample at a time and without
 * iterating. Each sample turns the tanh curves into fixed gains taken from the stored states,
 * solves the linear system that remains for the last stage, then works back to the other stages
 * and moves the states on. A coefficient refresh supplies the cutoff gain f and the target that k
 * glides to.
 */
#include "engine/filters/DiodeFontanaFilter.h"

#include <algorithm>

namespace
{
constexpr float c = 0.5446623f;
constexpr float d = 0.18155411f;
constexpr float lowestNormalisedCutoff = 0.0009070295f; // 40 Hz at 44.1 kHz
} // namespace

DiodeFontanaFilter::DiodeFontanaFilter()
    : SynthFilter ("EMS VCS3", "Other filters")
{
}

void DiodeFontanaFilter::reset()
{
    zi = s0 = s1 = s2 = s3 = 0.0f;
    k.reset (sampleRate);
    updateCountdown = 0;
    pendingJump = true;
}

void DiodeFontanaFilter::updateCoefficients()
{
    // The floor keeps f off zero: processSample divides by a1, a2 and a3, which all scale with f.
    f = tangent (std::max (normalisedCutoff(), lowestNormalisedCutoff) * pi);
    // Resonance 0.25 gives a target of about 0.54, and 40 gives 7.5.
    k.setTarget (normalisedResonance (resonance) * 7.0f + 0.5f);
}

forcedinline StereoLanes DiodeFontanaFilter::processSample (StereoLanes x) noexcept
{
    const float kk = k.next();
    const StereoLanes ih = (zi + x) * 0.5f;

    const StereoLanes a0 = f * tanhRatio (ih - kk * s3);
    const StereoLanes a1 = f * c * tanhRatio ((s1 - s0) * c);
    const StereoLanes a2 = f * c * tanhRatio ((s2 - s1) * c);
    const StereoLanes a3 = f * c * tanhRatio ((s3 - s2) * c);
    const StereoLanes a4 = f * d * tanhRatio (s3 * d);

    const StereoLanes N = a2 * (3.0f * a1 * s3 + 2.0f * s3) + 2.0f * a1 * s3
                        + a3 * (a2 * (a1 * (x * a0 + s0 + s1 + s2 + s3) + s1 + s2 + s3) + s2 + s3 + 2.0f * a1 * (s2 + s3))
                        + s3;
    const StereoLanes D = a2 * ((3.0f * a4 + 3.0f) * a1 + 2.0f * a4 + 2.0f) + (2.0f * a4 + 2.0f) * a1
                        + a3 * (a2 * ((kk * a0 + a4 + 4.0f) * a1 + a4 + 3.0f) + (2.0f * a4 + 4.0f) * a1 + a4 + 2.0f)
                        + a4 + 1.0f;

    // With positive gains every term of D is positive and the last is 1, so D stays above 1.
    const StereoLanes y = N / D;
    const StereoLanes q3 = ((1.0f + a3 + a4) * y - s3) / a3;
    const StereoLanes q2 = ((1.0f + a2 + a3) * q3 - s2 - a3 * y) / a2;
    const StereoLanes w = a1 * ((s1 + a2 * q3 - (1.0f + a1 + a2) * q2) / a1 + q2);

    // The states move only now, because y, q3, q2 and w are all solved from the old ones. What
    // flows between two stages enters one state and leaves its neighbour with the same size, as w
    // does in s0 and s1.
    s0 += 2.0f * (a0 * (x - kk * y) + w);
    s1 += 2.0f * (a2 * (q3 - q2) - w);
    s2 += 2.0f * (a3 * (y - q3) - a2 * (q3 - q2));
    s3 += 2.0f * (-a4 * y - a3 * (y - q3));
    zi = x;

    return kk * y;
}

void DiodeFontanaFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                        int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); },
                              [this]
                              {
                                  if (! pendingJump)
                                      return;
                                  // reset ran before this target was known, so k is reset once
                                  // more after the refresh has set it.
                                  pendingJump = false;
                                  k.reset (sampleRate);
                              });
    flushDenormals (zi, s0, s1, s2, s3);
}
