#include "core/modulation/PyxModulationSourceValue.h"

#include "core/dsp/VectorOps.h"

#include <algorithm>

PyxModulationSourceValue::PyxModulationSourceValue (const juce::String& id, const juce::String& display)
    : PyxModulationSource (id, display, true)
{
}

void PyxModulationSourceValue::render (float* destination, int startSample, int numSamples)
{
    auto* out = destination + startSample;
    const int rampSamples = std::clamp (remaining, 0, std::max (numSamples, 0));

    for (int i = 0; i < rampSamples; ++i)
    {
        out[i] = current;
        current += step;
    }

    remaining -= rampSamples;

    if (numSamples > rampSamples)
        pyx::vec::fill (out + rampSamples, target, numSamples - rampSamples);
}
