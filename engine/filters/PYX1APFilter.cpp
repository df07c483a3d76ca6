/*
 * Runs a stereo block through numPoles all-pass sections, keeping their histories here and leaving
 * the arithmetic to allPassCascade. The coefficient follows the cutoff and the feedback follows
 * the resonance. processStereo flushes denormals from the histories once the block is done.
 */
#include "engine/filters/PYX1APFilter.h"

#include <algorithm>

#include "core/dsp/KernelTargets.h"
#include "engine/filters/AllPassCascade.h"

// The clamp keeps numPoles within the fixed length of both histories: 50 gives 40 sections, 2
// gives 6.
PYX1APFilter::PYX1APFilter (int poles)
    : SynthFilter ("Allpass " + juce::String (poles) + " Poles", pyx1::categoryName),
      numPoles (juce::jlimit (minPoles, maxPoles, poles))
{
}

void PYX1APFilter::reset()
{
    std::fill (inputHistory, inputHistory + numPoles, StereoLanes());
    std::fill (outputHistory, outputHistory + numPoles, StereoLanes());
    updateCountdown = 0;
}

void PYX1APFilter::updateCoefficients()
{
    coefficient = allPassCascade::coefficient (cutoff, sampleRate);
    feedback = allPassCascade::feedback (resonance);
}

void PYX1APFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                  int numSamples, const FilterSlotStages& around)
{
    processBlock (left, right, cutoffs, resonances, numSamples, around);
    flushDenormals (inputHistory, numPoles);
    flushDenormals (outputHistory, numPoles);
}

PYX_KERNEL_WITH_AVX2 PYX_ALL_PASS_BLOCK
void PYX1APFilter::processBlock (float* left, float* right, const float* cutoffs, const float* resonances,
                                 int numSamples, const FilterSlotStages& around)
{
    // The cascade passes its per-sample step and its refresh hook to this lambda, which drives
    // them over the block.
    allPassCascade::processBlock<maxPoles> (inputHistory, outputHistory, numPoles, coefficient, feedback,
                                            [&] (auto&& step, auto&& afterRefresh)
    {
        runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, step, afterRefresh);
    });
}
