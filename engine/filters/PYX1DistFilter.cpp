/*
 * Low-passes the input, drives it by a resonance-controlled gain into a folding shaper, smooths
 * the result and subtracts its slow average, since the lopsided fold can shift the signal off
 * centre. The cutoff coefficient a serves both the first low-pass and the smoothing.
 */
#include "engine/filters/PYX1DistFilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <cmath>

PYX1DistFilter::PYX1DistFilter()
    : SynthFilter ("LP + Distortion", pyx1::categoryName)
{
}

void PYX1DistFilter::reset()
{
    dcState = {};
    s1 = s2 = {};
    updateCountdown = 0;
}

void PYX1DistFilter::updateCoefficients()
{
    dcCoef = pyx1::onePoleCoefficient (10.0f / sampleRate);
    a = pyx1::onePoleCoefficient (cutoff / sampleRate);
    gain = normalisedResonance (resonance) * 7.0f + 1.0f;
    // Offsets part of the drive: gain 1 gives 1, gain 8 gives about 0.53.
    outGain = 8.0f / (gain + 7.0f);
}

// Above 1 the value reflects as a triangle of period 4, so 1.5 gives 0.5, 3 gives -1 and 5 gives
// 1; below -1 it clips.
float PYX1DistFilter::fold (float v) noexcept
{
    if (v > 1.0f)
        return std::abs (std::abs (std::fmod (v - 1.0f, 4.0f)) - 2.0f) - 1.0f;
    if (v < -1.0f)
        return -1.0f;
    return v;
}

forcedinline StereoLanes PYX1DistFilter::processSample (StereoLanes x) noexcept
{
    const StereoLanes v = pyx1::onePoleStep (s1, x, a) * gain;
    // The fold's remainder has no lane form; each channel folds on its own.
    const StereoLanes folded (fold (v.left()), fold (v.right()));
    const StereoLanes smoothed = pyx1::shaperSmoothingStep (s2, folded, a);
    return (smoothed - pyx1::onePoleStep (dcState, smoothed, dcCoef)) * outGain;
}

void PYX1DistFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                    int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (s1, s2, dcState);
}
