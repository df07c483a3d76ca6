#include "engine/filters/FilterDriveStage.h"

#include "engine/filters/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Grid current of the stage for a drive voltage e above the knee.
float gridCurrentCurve (float e) noexcept
{
    const float e2 = e * e;
    const float e3 = e2 * e;
    const float e6 = e3 * e3;
    return -0.000000000009449697f * e6 + 0.00000842395f * e3 - 0.000669713714f * e2
         + 0.0294222496f * e - 0.229719192f;
}
} // namespace

void FilterDriveStage::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    y = restBias;
    currentA = restCurrentA;
    currentB = restCurrentB;
    hpState = restHighPassState;
    timeStep = (float) (1.0 / newSampleRate);

    const float t = std::tan (30.0f * 3.1415927f / (float) newSampleRate);
    hpA1 = (t - 1.0f) / (t + 1.0f);
    hpB0 = 1.0f / (1.0f + t);
    hpB1 = -1.0f / (1.0f + t);
}

void FilterDriveStage::updateGains() noexcept
{
    inputGain = -std::pow (10.0f, amount / 20.0f);
    outputGain = std::max (1.0f, std::pow (10.0f, (12.0f - amount) / 20.0f));
    gainsDirty = false;
}

float FilterDriveStage::processSample (float x) noexcept
{
    // Midpoint step of dy/dt = k2 (u - k1 y).
    const float u = currentA + currentB;
    const float h = k2 * timeStep;
    const float t1 = ((u - k1 * y) * h * 0.5f + y) * k1;
    const float yNext = (u - t1) * h + y;

    const float e = inputGain * x - yNext;
    float V = 200.0f - 100.0f * rationalTanh (e + 1.5f);
    if (e > 0.0f)
        V *= 1.0f - 0.006f * e;

    const float P = (double) e <= -0.251096833179776 ? e : gridCurrentCurve (e);
    currentA = (k3 - V) * k4;
    currentB = (e - P) * k5;

    const float z = hpB0 * V + hpState;
    hpState = hpB1 * V - hpA1 * z;
    y = yNext;
    return z * 0.005f * outputGain;
}

void FilterDriveStage::process (float* samples, int numSamples) noexcept
{
    if (! active)
        return;
    if (gainsDirty)
        updateGains();
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}
