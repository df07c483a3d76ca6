/*
 * Prepares and runs the drive. prepare folds the circuit constants and the sample rate into
 * per-sample coefficients; it has to come before any processing, as they start at zero.
 * processStereo brings the gains, which depend on amount alone, up to date before the first
 * sample.
 */
#include "engine/filters/FilterDriveStage.h"

#include <algorithm>
#include <cmath>

void FilterDriveStage::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    hpState = restHighPassState;
    timeStep = (float) (1.0 / newSampleRate);
    const float h = k2 * timeStep;
    const float biasGain = h * (1.0f - 0.5f * k1 * h);
    y = restBias + biasGain * ((restCurrentA + restCurrentB) - k1 * restBias);

    // e - P above the knee: 9.449697e-12 e^6 - 8.42395e-6 e^3 + 6.69713714e-4 e^2
    // + (1 - 0.0294222496) e + 0.229719192.
    plateStep = biasGain * k4;
    plateRest = plateStep * k3;
    biasLeak = biasGain * k1;
    const float excess[] = { 0.000000000009449697f, 0.00000842395f, 0.000669713714f, 1.0f - 0.0294222496f,
                             0.229719192f };
    for (int i = 0; i < 5; ++i)
        gridStep[i] = biasGain * k5 * excess[i];

    const float t = std::tan (30.0f * 3.1415927f / (float) newSampleRate);
    hpA1 = (t - 1.0f) / (t + 1.0f);
    // hpB0 and hpB1 cancel out, so the steady part of the plate voltage does not reach the output.
    hpB0 = 1.0f / (1.0f + t);
    hpB1 = -1.0f / (1.0f + t);
}

void FilterDriveStage::updateGainsIfDirty() noexcept
{
    if (! gainsDirty)
        return;
    // The plate voltage falls as the stage's drive voltage rises; the minus sign makes the output
    // follow the input's polarity.
    inputGain = -std::pow (10.0f, amount / 20.0f);
    // An amount of 0 dB gives 3.98, and 12 dB or more gives 1.
    outputGain = std::max (1.0f, std::pow (10.0f, (12.0f - amount) / 20.0f));
    gainsDirty = false;
}

void FilterDriveStage::processStereo (float* left, float* right, int numSamples) noexcept
{
    if (! active)
        return;
    updateGainsIfDirty();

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
