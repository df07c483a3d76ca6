#include "engine/filters/DisperserAPFilter.h"

#include <algorithm>

DisperserAPFilter::DisperserAPFilter()
    : SynthFilter ("Allpass 40 Poles", "PYX 1 original filters")
{
}

void DisperserAPFilter::reset()
{
    updateCountdown = 0;
    std::fill (std::begin (inputHistory), std::end (inputHistory), 0.0f);
    std::fill (std::begin (outputHistory), std::end (outputHistory), 0.0f);
}

void DisperserAPFilter::updateCoefficients()
{
    const float w = cutoff * pi / sampleRate;
    coefficient = (1.0f - w) / (1.0f + w);
    feedback = (resonance - 0.025f) / 39.975f * -0.9999f;
}

float DisperserAPFilter::processSample (float x, int n) noexcept
{
    float v = feedback * outputHistory[n - 1] + x;
    for (int k = 0; k < n; ++k)
    {
        const float y = coefficient * (v + outputHistory[k]) - inputHistory[k];
        inputHistory[k] = v;
        outputHistory[k] = y;
        v = y;
    }
    return v;
}

void DisperserAPFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    // The owner changes numPoles only between blocks; keeping it inside the
    // histories means a bad value can never reach outside them.
    const int n = juce::jlimit (1, maxPoles, numPoles);
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples,
                              [this, n] (float x) { return processSample (x, n); });
    flushDenormals (inputHistory, n);
    flushDenormals (outputHistory, n);
}
