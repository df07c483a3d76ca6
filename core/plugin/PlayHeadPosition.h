#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Copies what the play head reports (tempo, song position, transport, meter)
// into info; a value the host leaves out keeps its previous one, and without
// a play head or a position nothing changes. Audio thread; allocates nothing.
void readPlayHeadPosition (juce::AudioPlayHead* playHead, juce::AudioPlayHead::CurrentPositionInfo& info);

// Keeps a position that tempo and bar arithmetic can rely on: a tempo that is
// not finite and positive becomes 120 bpm, a song position that is not finite
// and at least 0 becomes 0, so a bad play head never stalls a loop or sends an
// index outside a table.
void keepPositionUsable (juce::AudioPlayHead::CurrentPositionInfo& info) noexcept;
