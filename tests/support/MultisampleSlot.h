#pragma once

#include <juce_core/juce_core.h>

class PyxAudioProcessor;

namespace pyx::test
{
// Gives sampler slot slotIndex one more zone playing a fresh mono file of
// frames samples (its first zone while that has no sample yet), with the
// zone's parameters as a multisample load makes them. Returns the zone's index.
int addLoadedZone (PyxAudioProcessor& processor, int slotIndex, const juce::File& file, int frames = 256,
                   const juce::StringPairArray& metadata = {});
} // namespace pyx::test
