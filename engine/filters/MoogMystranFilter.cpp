#include "engine/filters/MoogMystranFilter.h"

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

forcedinline StereoLanes MoogMystranFilter::processSample (StereoLanes x) noexcept
{
    const StereoLanes ih = (zi + x) * 0.5f;

    const StereoLanes A0 = f * tanhRatio (ih - r * s3);
    const StereoLanes A1 = f * tanhRatio (s0);
    const StereoLanes A2 = f * tanhRatio (s1);
    const StereoLanes A3 = f * tanhRatio (s2);
    const StereoLanes A4 = f * tanhRatio (s3);

    // The stage ratios do not depend on the solved output, so their
    // divisions run alongside the solution's instead of after it.
    const StereoLanes B1 = A1 / (A1 + 1.0f);
    const StereoLanes B2 = A2 / (A2 + 1.0f);
    const StereoLanes B3 = A3 / (A3 + 1.0f);

    const StereoLanes N = A1 * A2 * A3 * (s0 + A0 * x)
                        + (A1 + 1.0f) * (A2 * A3 * s1 + (A2 + 1.0f) * (A3 * s2 + (A3 + 1.0f) * s3));
    const StereoLanes D = r * A0 * A1 * A2 * A3 + (A4 + 1.0f) * (A1 + 1.0f) * (A2 + 1.0f) * (A3 + 1.0f);
    const StereoLanes y = N / D;

    const StereoLanes e0 = (x - r * y) * A0;
    const StereoLanes w0 = (s0 + e0) * B1;
    const StereoLanes w1 = (s1 + w0) * B2;
    const StereoLanes w2 = (s2 + w1) * B3;

    s0 += 2.0f * (e0 - w0);
    s1 += 2.0f * (w0 - w1);
    s2 += 2.0f * (w1 - w2);
    s3 += 2.0f * (w2 - A4 * y);
    zi = x;

    if (mode == 0)
        return y;
    if (mode == 1)
        return (x - r * y) - 4.0f * w0 / A1 + 6.0f * w1 / A2 - 4.0f * w2 / A3 + y;
    return w1 / A2 - 2.0f * w2 / A3 + y;
}

void MoogMystranFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                       int numSamples, const FilterSlotStages& around)
{
    // Every output sample leaves the ladder raised by the square root of two.
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x) * 1.4142135f; });
    flushDenormals (zi, s0, s1, s2, s3);
}
