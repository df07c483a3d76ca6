#include "engine/filters/PYX1CombFilter.h"

#include "core/dsp/VectorOps.h"
#include "engine/filters/PYX1FilterCommon.h"

#include <algorithm>
#include <cmath>

static_assert ((PYX1CombFilter::ringSize & (PYX1CombFilter::ringSize - 1)) == 0,
               "the ring index wraps with a mask");

PYX1CombFilter::PYX1CombFilter()
    : SynthFilter ("Comb", pyx1::categoryName)
{
}

void PYX1CombFilter::reset()
{
    lpState = 0.0;
    pyx::vec::clear (buffer, ringSize);
    writeIndex = 0;
    updateCountdown = 0;
}

void PYX1CombFilter::updateCoefficients()
{
    const float inverseRate = 1.0f / sampleRate;
    halfFreq = std::max (25.0f, cutoff * 0.5f);
    delay = std::min (maxDelay, 1.0 / (double) (inverseRate * halfFreq * 0.5f));
    dampFreq = std::min (20000.0f, 8.0f * halfFreq);
    dampCoef = pyx1::onePoleCoefficient (dampFreq * inverseRate);
    feedbackGain = normalisedResonance (resonance) * 0.5f * 0.999999f;
}

float PYX1CombFilter::processSample (float x) noexcept
{
    constexpr int mask = ringSize - 1;

    float pos = (float) writeIndex - (float) delay;
    if (pos < 0.0f)
        pos += (float) ringSize;
    const float whole = std::floor (pos);
    const float frac = pos - whole;
    const int i = (int) whole & mask;   // pos may round up to ringSize itself
    const float d = (1.0f - frac) * buffer[i] + frac * buffer[(i + 1) & mask];

    lpState = (d - lpState) * dampCoef + lpState;
    if (std::abs (lpState) < 1.0e-15)
        lpState = 0.0;   // keeps denormals out of the ring

    buffer[writeIndex] = std::clamp ((float) lpState * feedbackGain + x, -2.0f, 2.0f);
    writeIndex = (writeIndex + 1) & mask;
    return x + d;
}

void PYX1CombFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples,
                              [this] (float x) { return processSample (x); });
}
