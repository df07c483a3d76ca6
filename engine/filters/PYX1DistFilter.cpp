#include "engine/filters/PYX1DistFilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <cmath>

PYX1DistFilter::PYX1DistFilter()
    : SynthFilter ("LP + Distortion", pyx1::categoryName)
{
}

void PYX1DistFilter::reset()
{
    dcState = 0.0f;
    s1 = s2 = 0.0f;
    updateCountdown = 0;
}

void PYX1DistFilter::updateCoefficients()
{
    dcCoef = pyx1::onePoleCoefficient (10.0f / sampleRate);
    a = pyx1::onePoleCoefficient (cutoff / sampleRate);
    gain = normalisedResonance (resonance) * 7.0f + 1.0f;
    outGain = 8.0f / (gain + 7.0f);
}

float PYX1DistFilter::fold (float v) noexcept
{
    if (v > 1.0f)
        return std::abs (std::abs (std::fmod (v - 1.0f, 4.0f)) - 2.0f) - 1.0f;
    if (v < -1.0f)
        return -1.0f;
    return v;
}

float PYX1DistFilter::processSample (float x) noexcept
{
    const float v = pyx1::onePoleStep (s1, x, a) * gain;
    const float smoothed = pyx1::shaperSmoothingStep (s2, fold (v), a);
    const float out = (smoothed - pyx1::onePoleStep (dcState, smoothed, dcCoef)) * outGain;
    flushDenormals (s1, s2, dcState);   // at high cutoffs they fall through the denormal range within a block
    return out;
}

void PYX1DistFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples,
                              [this] (float x) { return processSample (x); });
}
