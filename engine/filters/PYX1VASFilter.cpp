#include "engine/filters/PYX1VASFilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <cmath>

namespace
{
juce::String vasName (int type, bool saturated)
{
    static const char* const names[] = { "2-Pole", "2-Pole HP", "2-Pole BP" };
    const juce::String base = juce::isPositiveAndBelow (type, 3) ? names[type] : "2-Pole Notch";
    return saturated ? base + " + saturated" : base;
}
} // namespace

PYX1VASFilter::PYX1VASFilter (int filterType, bool saturate)
    : SynthFilter (vasName (filterType, saturate), pyx1::categoryName),
      type (filterType),
      saturated (saturate)
{
}

void PYX1VASFilter::reset()
{
    low = band = 0.0f;
    updateCountdown = 0;
}

void PYX1VASFilter::updateCoefficients()
{
    f = std::sin (pi * pyx1::clampBelowNyquist (cutoff, sampleRate) / sampleRate);
    q = 1.0f - normalisedResonance (resonance) * 0.97f;
    scale = std::sqrt (q);
}

float PYX1VASFilter::saturate (float v) noexcept
{
    const float a = std::abs (v);
    float shaped = a;
    if (a > 1.0f)
    {
        shaped = 0.5625f;
    }
    else if (a > 0.125f)
    {
        const float over = a - 0.125f;
        const float bend = over / 1.125f;
        shaped = over / (bend * bend + 1.0f) + 0.125f;
    }
    return std::copysign (shaped, v);
}

PYX1VASFilter::PassOutput PYX1VASFilter::pass (float x) noexcept
{
    low = low + f * band;
    const float high = scale * x - low - q * band;
    band = f * high + band;
    if (saturated)
        band = saturate (band);
    return { low, high, band };
}

float PYX1VASFilter::processSample (float x) noexcept
{
    const auto first = pass (x);
    pass (x);
    flushDenormals (low, band);   // at high cutoffs they fall through the denormal range within a block

    switch (type)
    {
        case 0:  return first.low;
        case 1:  return first.high;
        case 2:  return first.band;
        default: return first.low + first.high;
    }
}

void PYX1VASFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples,
                              [this] (float x) { return processSample (x); });
}
