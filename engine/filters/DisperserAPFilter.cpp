/*
 * Runs a block through a chain of all-pass sections whose shared coefficient and feedback are
 * refreshed as the block runs. processStereo settles the section count once, so the cascade and
 * the denormal flush after it cover the same sections. The histories carry the chain's state into
 * the next block.
 */
#include "engine/filters/DisperserAPFilter.h"

#include "core/dsp/KernelTargets.h"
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
    // At 48 kHz a cutoff near 0 gives a coefficient near 1, and 15279 Hz (48000 / pi) gives 0.
    coefficient = allPassCascade::coefficient (cutoff, sampleRate);
    feedback = allPassCascade::feedback (resonance);
}

void DisperserAPFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                       int numSamples, const FilterSlotStages& around)
{
    // The owner changes numPoles only between blocks; keeping it inside the
    // histories means a bad value can never reach outside them.
    const int n = juce::jlimit (1, maxPoles, numPoles);
    processBlock (left, right, cutoffs, resonances, numSamples, around, n);
    flushDenormals (inputHistory, n);
    flushDenormals (outputHistory, n);
}

PYX_KERNEL_WITH_AVX2 PYX_ALL_PASS_BLOCK
void DisperserAPFilter::processBlock (float* left, float* right, const float* cutoffs, const float* resonances,
                                      int numSamples, const FilterSlotStages& around, int poles)
{
    // Both coefficients go in as references to the members: a refresh during the run rewrites
    // them, and the steps after it must read the new values.
    allPassCascade::processBlock<maxPoles> (inputHistory, outputHistory, poles, coefficient, feedback,
                                            [&] (auto&& step, auto&& afterRefresh)
    {
        runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, step, afterRefresh);
    });
}
