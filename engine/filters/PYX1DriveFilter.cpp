#include "engine/filters/PYX1DriveFilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <cmath>

PYX1DriveFilter::PYX1DriveFilter()
    : SynthFilter ("LP + Drive", pyx1::categoryName)
{
}

void PYX1DriveFilter::reset()
{
    s1 = s2 = 0.0f;
    updateCountdown = 0;
}

void PYX1DriveFilter::updateCoefficients()
{
    a = pyx1::onePoleCoefficient (cutoff / sampleRate);
    drive = normalisedResonance (resonance) * 2.0f + 0.01f;
}

float PYX1DriveFilter::saturate (float v, float driveAmount) noexcept
{
    const float magnitude = std::abs (v);
    return std::copysign ((driveAmount + 1.0f) * magnitude / (magnitude * driveAmount + 1.0f), v);
}

float PYX1DriveFilter::processSample (float x) noexcept
{
    const float v = 4.0f * pyx1::onePoleStep (s1, x, a);
    const float out = 0.25f * pyx1::shaperSmoothingStep (s2, saturate (v, drive), a);
    flushDenormals (s1, s2);   // at high cutoffs they fall through the denormal range within a block
    return out;
}

void PYX1DriveFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples,
                              [this] (float x) { return processSample (x); });
}
