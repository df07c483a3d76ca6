#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

namespace pyx::test
{
// The events of a MIDI buffer as short texts, for comparing streams:
// "+62" a note-on, "-62" a note-off, "cc123" a controller, each followed by
// "@position" when includePositions is set and by "/channel" when
// includeChannels is set. Other events read "other".
std::vector<std::string> describeEvents (const juce::MidiBuffer& buffer, bool includePositions = false,
                                         bool includeChannels = false);

// A buffer holding the messages, each at its position.
juce::MidiBuffer midiOf (std::initializer_list<std::pair<juce::MidiMessage, int>> events);
} // namespace pyx::test
