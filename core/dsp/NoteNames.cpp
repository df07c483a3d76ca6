/*
 * Converts between note numbers and names through two tables whose position, plus firstNamedNote,
 * is the note. Both tables must therefore keep the same length and order.
 */
#include "core/dsp/NoteNames.h"

const std::array<const char*, noteNameCount> noteNames {
    "C-1", "C#-1", "D-1", "D#-1", "E-1", "F-1", "F#-1", "G-1", "G#-1", "A-1", "A#-1", "B-1",
    "C0", "C#0", "D0", "D#0", "E0", "F0", "F#0", "G0", "G#0", "A0", "A#0", "B0",
    "C1", "C#1", "D1", "D#1", "E1", "F1", "F#1", "G1", "G#1", "A1", "A#1", "B1",
    "C2", "C#2", "D2", "D#2", "E2", "F2", "F#2", "G2", "G#2", "A2", "A#2", "B2",
    "C3", "C#3", "D3", "D#3", "E3", "F3", "F#3", "G3", "G#3", "A3", "A#3", "B3",
    "C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4",
    "C5", "C#5", "D5", "D#5", "E5", "F5", "F#5", "G5", "G#5", "A5", "A#5", "B5",
    "C6", "C#6", "D6", "D#6", "E6", "F6", "F#6", "G6", "G#6", "A6", "A#6", "B6",
    "C7", "C#7", "D7", "D#7", "E7", "F7", "F#7", "G7", "G#7", "A7", "A#7", "B7",
    "C8", "C#8", "D8", "D#8", "E8", "F8", "F#8", "G8", "G#8", "A8", "A#8", "B8",
    "C9", "C#9", "D9", "D#9"
};

// Differs from noteNames only in the five black keys of each octave.
const std::array<const char*, noteNameCount> flatNoteNames {
    "C-1", "Db-1", "D-1", "Eb-1", "E-1", "F-1", "Gb-1", "G-1", "Ab-1", "A-1", "Bb-1", "B-1",
    "C0", "Db0", "D0", "Eb0", "E0", "F0", "Gb0", "G0", "Ab0", "A0", "Bb0", "B0",
    "C1", "Db1", "D1", "Eb1", "E1", "F1", "Gb1", "G1", "Ab1", "A1", "Bb1", "B1",
    "C2", "Db2", "D2", "Eb2", "E2", "F2", "Gb2", "G2", "Ab2", "A2", "Bb2", "B2",
    "C3", "Db3", "D3", "Eb3", "E3", "F3", "Gb3", "G3", "Ab3", "A3", "Bb3", "B3",
    "C4", "Db4", "D4", "Eb4", "E4", "F4", "Gb4", "G4", "Ab4", "A4", "Bb4", "B4",
    "C5", "Db5", "D5", "Eb5", "E5", "F5", "Gb5", "G5", "Ab5", "A5", "Bb5", "B5",
    "C6", "Db6", "D6", "Eb6", "E6", "F6", "Gb6", "G6", "Ab6", "A6", "Bb6", "B6",
    "C7", "Db7", "D7", "Eb7", "E7", "F7", "Gb7", "G7", "Ab7", "A7", "Bb7", "B7",
    "C8", "Db8", "D8", "Eb8", "E8", "F8", "Gb8", "G8", "Ab8", "A8", "Bb8", "B8",
    "C9", "Db9", "D9", "Eb9"
};

namespace
{
// Scans from the start and returns the first match as a note number: "C3" is at position 48 and
// gives 60. The last position, 123, gives 135 for "D#9".
std::optional<int> findIn (const std::array<const char*, noteNameCount>& names, const juce::String& name)
{
    for (int i = 0; i < noteNameCount; ++i)
        if (name.equalsIgnoreCase (names[(size_t) i]))
            return i + firstNamedNote;

    return std::nullopt;
}
} // namespace

juce::String getNoteName (int note)
{
    // Limiting first keeps the index from going negative: note 5 becomes 12 and index 0, while
    // note 200 becomes 127 and index 115.
    const auto index = juce::jlimit (firstNamedNote, 127, note) - firstNamedNote;
    return index < noteNameCount ? juce::String (noteNames[(size_t) index]) : juce::String();
}

std::optional<int> findNoteForName (const juce::String& name, bool acceptFlats)
{
    // This tests whether a note was found, not its value.
    if (const auto note = findIn (noteNames, name))
        return note;

    // Reached only when no sharp or natural name matched, so "Db3" gives 61 if flats are accepted
    // and nothing otherwise.
    return acceptFlats ? findIn (flatNoteNames, name) : std::nullopt;
}
