#include "engine/filters/DisperserAPFilter.h"

#include "engine/filters/AllPassCascade.h"

#include <algorithm>

DisperserAPFilter::DisperserAPFilter()
    : SynthFilter ("Allpass 40 Poles", pyx1::categoryName)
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
    coefficient = allPassCascade::coefficient (cutoff, sampleRate);
    feedback = allPassCascade::feedback (resonance);
}

void DisperserAPFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    // The owner changes numPoles only between blocks; keeping it inside the
    // histories means a bad value can never reach outside them.
    const int n = juce::jlimit (1, maxPoles, numPoles);
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples, [this, n] (float x)
    {
        return allPassCascade::processSample (x, inputHistory, outputHistory, n, coefficient, feedback);
    });
    flushDenormals (inputHistory, n);
    flushDenormals (outputHistory, n);
}
