#include "engine/filters/MoogMystranFilter.h"

#include "core/dsp/VectorOps.h"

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

float MoogMystranFilter::processSample (float x) noexcept
{
    const float ih = (zi + x) * 0.5f;

    const float A0 = f * tanhRatio (ih - r * s3);
    const float A1 = f * tanhRatio (s0);
    const float A2 = f * tanhRatio (s1);
    const float A3 = f * tanhRatio (s2);
    const float A4 = f * tanhRatio (s3);

    const float N = A1 * A2 * A3 * (s0 + A0 * x)
                  + (A1 + 1.0f) * (A2 * A3 * s1 + (A2 + 1.0f) * (A3 * s2 + (A3 + 1.0f) * s3));
    const float D = r * A0 * A1 * A2 * A3 + (A4 + 1.0f) * (A1 + 1.0f) * (A2 + 1.0f) * (A3 + 1.0f);
    const float y = N / D;

    const float e0 = (x - r * y) * A0;
    const float w0 = (s0 + e0) * A1 / (A1 + 1.0f);
    const float w1 = (s1 + w0) * A2 / (A2 + 1.0f);
    const float w2 = (s2 + w1) * A3 / (A3 + 1.0f);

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

void MoogMystranFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples,
                              [this] (float x) { return processSample (x); });
    pyx::vec::scale (samples, 1.4142135f, juce::jmax (0, numSamples));
    flushDenormals (zi, s0, s1, s2, s3);
}
