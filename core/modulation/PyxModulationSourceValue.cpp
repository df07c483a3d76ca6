/*
 * Registers as a global source and fills the requested span from the inherited ramp, beginning at
 * destination plus startSample.
 */
#include "core/modulation/PyxModulationSourceValue.h"

PyxModulationSourceValue::PyxModulationSourceValue (const juce::String& id, const juce::String& display)
    : PyxModulationSource (id, display, true)
{
}

void PyxModulationSourceValue::render (float* destination, int startSample, int numSamples)
{
    renderKeepingSteps (destination + startSample, numSamples);
}
