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
    std::fill (std::begin (inputHistory), std::end (inputHistory), StereoLanes());
    std::fill (std::begin (outputHistory), std::end (outputHistory), StereoLanes());
}

void DisperserAPFilter::updateCoefficients()
{
    coefficient = allPassCascade::coefficient (cutoff, sampleRate);
    feedback = allPassCascade::feedback (resonance);
}

void DisperserAPFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                       int numSamples, const FilterSlotStages& around)
{
    // The owner changes numPoles only between blocks; keeping it inside the
    // histories means a bad value can never reach outside them.
    const int n = juce::jlimit (1, maxPoles, numPoles);
    allPassCascade::processBlock<maxPoles> (inputHistory, outputHistory, n, coefficient, feedback,
                                            [&] (auto&& step, auto&& afterRefresh)
    {
        runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, step, afterRefresh);
    });
    flushDenormals (inputHistory, n);
    flushDenormals (outputHistory, n);
}
