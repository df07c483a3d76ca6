#pragma once

#include "core/PyxAudioProcessor.h"

#include <memory>

namespace pyx::test
{
// A new instance made the way the host makes one.
std::unique_ptr<PyxAudioProcessor> makeProcessor();

// The state blob the host would store for the processor.
juce::MemoryBlock stateOf (PyxAudioProcessor& processor);

// The state as XML.
std::unique_ptr<juce::XmlElement> stateXmlOf (PyxAudioProcessor& processor);

// A sound preset named name in the sound presets folder, holding the state.
juce::File writeSoundPreset (PyxAudioProcessor& processor, const juce::String& name);
} // namespace pyx::test
