#pragma once

// What the VST3 bundle reads of a state a host hands it. The state is the
// plug-in's own state, then, when it ends in "JUCEPrivateData", a trailer: a
// zero, the framework's private data (a binary value tree that holds the
// wrapper's bypass), the data's size and that identifier. Every length in it
// comes from outside and is checked here before anything is read; the
// wrapper's copy (CheckedWrapper.cmake) calls these in place of its own
// trusting reads.

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <optional>

namespace pyx::vst3
{
struct StateParts
{
    // The plug-in's own state, from the start of the data.
    size_t ownSize = 0;
    // The private data, when the trailer holds it whole and leaves the
    // plug-in's own state whole before it; otherwise none.
    const char* privateData = nullptr;
    size_t privateSize = 0;
};

// Splits a host's state. A trailer whose size reaches outside the state, or
// into the plug-in's own state as that state's header gives its length, is
// left out: the plug-in's own state is then all of the data.
StateParts splitState (const void* data, size_t size);

// The "Bypass" value of the private data's tree, read without the
// framework's tree reader (which trusts the depths and counts it finds):
// false when the tree holds none, empty when the data is no tree.
std::optional<bool> readPrivateBypass (const void* data, size_t size);

// Restores the plug-in's own state into the processor; false when the data
// holds nothing it could read.
bool restoreOwnState (juce::AudioProcessor& processor, const void* data, size_t size);

// The value to report to the host for a changed parameter: the parameter's
// value now, so that a change made before a restore or a host's own set
// never reaches the host after it.
float reportedValue (const juce::AudioProcessorParameter* parameter, float changedValue);
} // namespace pyx::vst3
