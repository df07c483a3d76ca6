/*
 * Each stereo sample passes through a one-pole low-pass, a saturator and a lighter one-pole
 * smoother, with s1 and s2 carrying the two filters' memory from block to block.
 */
#include "engine/filters/PYX1DriveFilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <cmath>

PYX1DriveFilter::PYX1DriveFilter()
    : SynthFilter ("LP + Drive", pyx1::categoryName)
{
}

void PYX1DriveFilter::reset()
{
    s1 = s2 = {};
    updateCountdown = 0;
}

void PYX1DriveFilter::updateCoefficients()
{
    a = pyx1::onePoleCoefficient (cutoff / sampleRate);
    drive = normalisedResonance (resonance) * 2.0f + 0.01f;
}

template <typename Value>
Value PYX1DriveFilter::saturate (Value v, float driveAmount) noexcept
{
    using std::abs, std::copysign;
    // Any drive maps 1 to 1, lifting quieter values and squeezing louder ones: with drive 1, 0.5
    // gives 1 / 1.5 = 0.667 and 3 gives 6 / 4 = 1.5.
    const Value magnitude = abs (v);
    return copysign ((driveAmount + 1.0f) * magnitude / (magnitude * driveAmount + 1.0f), v);
}

template float PYX1DriveFilter::saturate (float, float) noexcept;
template StereoLanes PYX1DriveFilter::saturate (StereoLanes, float) noexcept;

forcedinline StereoLanes PYX1DriveFilter::processSample (StereoLanes x) noexcept
{
    // The factor 4, undone by 0.25 below, puts that unchanged level at a filtered sample of 0.25.
    const StereoLanes v = 4.0f * pyx1::onePoleStep (s1, x, a);
    return 0.25f * pyx1::shaperSmoothingStep (s2, saturate (v, drive), a);
}

void PYX1DriveFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                     int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (s1, s2);
}
