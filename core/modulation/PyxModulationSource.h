#pragma once

#include "core/modulation/ModulationDescription.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// A modulation source: renders its values for a span of the current block.
class PyxModulationSource : public ModulationDescription
{
public:
    PyxModulationSource (const juce::String& idName, const juce::String& displayName, bool isGlobal);

    // Grows the own buffer to at least maximumBlockSize samples (never shrinks).
    virtual void prepare (int maximumBlockSize, double sampleRate);
    // Writes numSamples values into destination from startSample on.
    virtual void render (float* destination, int startSample, int numSamples) = 0;
    // Renders the one sample at index into the own buffer.
    virtual void renderSample (int index);
    // Renders a span of the current block once more, after other sources may
    // have modulated this one, without moving on in time: a source with its
    // own running state hands out the values its render gave the span.
    virtual void renderAgain (float* destination, int startSample, int numSamples);

    juce::AudioBuffer<float> buffer { 1, 1 }; // the source's values for the current block
    std::atomic<int32_t> useCount { 0 };      // matrix connections that read this source
};
