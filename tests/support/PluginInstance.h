#pragma once

#include "core/PyxAudioProcessor.h"

#include <memory>

namespace pyx::test
{
// A new instance made the way the host makes one.
std::unique_ptr<PyxAudioProcessor> makeProcessor();

// The state blob the host would store for the processor.
juce::MemoryBlock stateOf (PyxAudioProcessor& processor);
} // namespace pyx::test
