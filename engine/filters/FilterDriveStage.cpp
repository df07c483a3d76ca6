#include "engine/filters/FilterDriveStage.h"

#include <algorithm>
#include <cmath>

void FilterDriveStage::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    hpState = restHighPassState;
    timeStep = (float) (1.0 / newSampleRate);
    const float h = k2 * timeStep;
    biasGain = h * (1.0f - 0.5f * k1 * h);
    y = restBias + biasGain * ((restCurrentA + restCurrentB) - k1 * restBias);

    const float t = std::tan (30.0f * 3.1415927f / (float) newSampleRate);
    hpA1 = (t - 1.0f) / (t + 1.0f);
    hpB0 = 1.0f / (1.0f + t);
    hpB1 = -1.0f / (1.0f + t);
}

void FilterDriveStage::updateGainsIfDirty() noexcept
{
    if (! gainsDirty)
        return;
    inputGain = -std::pow (10.0f, amount / 20.0f);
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
