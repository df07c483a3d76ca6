#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Copies what the play head reports (tempo, song position, transport, meter)
// into info; a value the host leaves out keeps its previous one, and without
// a play head or a position nothing changes. Audio thread; allocates nothing.
void readPlayHeadPosition (juce::AudioPlayHead* playHead, juce::AudioPlayHead::CurrentPositionInfo& info);
