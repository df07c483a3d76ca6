#include "engine/filters/FilterDriveStage.h"

#include "engine/filters/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace
{
// The knee of the grid current, in double precision, and the largest float
// at or below it: a float e lies at or below the knee exactly when it lies
// at or below kneeFloat.
constexpr double knee = -0.251096833179776;
const float kneeFloat = []
{
    const auto rounded = (float) knee;
    return (double) rounded > knee ? std::nextafter (rounded, -1.0f) : rounded;
}();

// Grid current of the stage for a drive voltage e above the knee.
StereoLanes gridCurrentCurve (StereoLanes e) noexcept
{
    const StereoLanes e2 = e * e;
    const StereoLanes e3 = e2 * e;
    const StereoLanes e6 = e3 * e3;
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

StereoLanes FilterDriveStage::processSample (StereoLanes x) noexcept
{
    // Midpoint step of dy/dt = k2 (u - k1 y).
    const StereoLanes u = currentA + currentB;
    const float h = k2 * timeStep;
    const StereoLanes t1 = ((u - k1 * y) * h * 0.5f + y) * k1;
    const StereoLanes yNext = (u - t1) * h + y;

    const StereoLanes e = inputGain * x - yNext;
    const StereoLanes shaped = 200.0f - 100.0f * rationalTanh (e + 1.5f);
    const StereoLanes V = select (e > 0.0f, shaped * (1.0f - 0.006f * e), shaped);

    const StereoLanes P = select (e <= kneeFloat, e, gridCurrentCurve (e));
    currentA = (k3 - V) * k4;
    currentB = (e - P) * k5;

    const StereoLanes z = hpB0 * V + hpState;
    hpState = hpB1 * V - hpA1 * z;
    y = yNext;
    return z * 0.005f * outputGain;
}

void FilterDriveStage::processStereo (float* left, float* right, int numSamples) noexcept
{
    if (! active)
        return;
    if (gainsDirty)
        updateGains();

    if (right == nullptr)
    {
        for (int i = 0; i < numSamples; ++i)
            left[i] = processSample (left[i]).left();
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto out = processSample ({ left[i], right[i] });
        left[i] = out.left();
        right[i] = out.right();
    }
}
