#include "effects/rack/dynamics/CrossoverFilter.h"

#include <cmath>

void CrossoverFilter::setCutoff (float hertz, double newSampleRate) noexcept
{
    cutoffHz = hertz;
    sampleRate = newSampleRate;
    needsUpdate = true;
}

void CrossoverFilter::updateIfNeeded() noexcept
{
    if (! needsUpdate)
        return;

    g = std::tan (cutoffHz * 3.1415927f / (float) sampleRate);
    k = 1.4142135f;
    h = 1.0f / (g * g + k * g + 1.0f);
    needsUpdate = false;
}

CrossoverFilter::Stage CrossoverFilter::processStage (float x, float& a, float& b) const noexcept
{
    const auto hp = (x - k * a - g * a - b) * h;
    const auto bp = a + g * hp;
    a = bp + g * hp;
    const auto lp = b + g * bp;
    b = lp + g * bp;
    return { hp, bp, lp };
}

void CrossoverFilter::split (const float* input, float* low, float* high, int numSamples) noexcept
{
    updateIfNeeded();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto first = processStage (input[i], s1, s2);
        const auto second = processStage (first.lp, s3, s4);
        const auto allPass = first.lp - k * first.bp + first.hp;
        low[i] = second.lp;
        high[i] = allPass - second.lp;
    }
}

void CrossoverFilter::processAllPass (float* samples, int numSamples) noexcept
{
    updateIfNeeded();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto stage = processStage (samples[i], s1, s2);
        samples[i] = stage.lp - k * stage.bp + stage.hp;
    }
}
