#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The synthesizer's note names: "C-1" .. "D#9" with sharps, one per index;
// a name's index + 12 is its MIDI note, so "C3" is note 60. The flat table
// holds the same positions spelled with flats and is only read, never shown.
inline constexpr int noteNameCount = 124;
inline constexpr int firstNamedNote = 12;

extern const std::array<const char*, noteNameCount> noteNames;
extern const std::array<const char*, noteNameCount> flatNoteNames;

// The name of a MIDI note; notes below 12 read "C-1", notes above 127 "G8".
juce::String getNoteName (int note);

// The MIDI note a name stands for, ignoring letter case, or nothing when no
// name matches. Flat spellings are tried after the sharp ones when accepted.
std::optional<int> findNoteForName (const juce::String& name, bool acceptFlats);
