/*
 * Outputs a lane as a stepped signal: processStepChange picks the value of a step, and render
 * writes it over the requested span, so a later step start shows only in spans rendered after it.
 */
#include "notes/arpeggiator/ArpModulationSource.h"

#include "core/dsp/VectorOps.h"

ArpModulationSource::ArpModulationSource (const juce::String& name)
    : PyxModulationSource (name, name, true)
{
}

void ArpModulationSource::render (float* destination, int startSample, int numSamples)
{
    pyx::vec::fill (destination + startSample, currentValue.load (std::memory_order_relaxed), numSamples);
}

void ArpModulationSource::processStepChange (int step) noexcept
{
    const auto value = juce::isPositiveAndBelow (step, numSteps) ? values[(size_t) step].load (std::memory_order_relaxed)
                                                                   : 0.0f;
    currentValue.store (value, std::memory_order_relaxed);
}
