#pragma once

#include "core/modulation/ModulationDescription.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// A modulation target: the matrices add their modulation, in normalised
// units, into its buffer; the signal code reads it beside the base value.
class PyxModulationDestination : public ModulationDescription
{
public:
    PyxModulationDestination (const juce::String& idName, const juce::String& displayName, bool isGlobal);

    juce::AudioBuffer<float> modulationBuffer { 1, 0 };
    std::atomic<int32_t> useCount { 0 }; // matrix connections that target this destination
    // Cleared and read every block even without connections. Set it before
    // registering the destination: an evaluator takes it up when it next
    // publishes its routing plan.
    bool forceActive = false;
};
