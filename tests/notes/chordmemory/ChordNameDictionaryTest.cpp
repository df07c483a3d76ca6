/*
 * Checks the text the dictionary gives for a set of MIDI notes and the name it gives for a
 * distance in semitones. Both tests walk a table of rows. The first builds one dictionary and
 * reuses it for the whole table, while the interval lookup is static and needs no built
 * dictionary.
 */
#include "notes/chordmemory/ChordNameDictionary.h"

#include <gtest/gtest.h>

namespace
{
struct NamingCase
{
    std::vector<int> notes;
    const char* name;
    bool useSharps = false;
};

// The note after the slash is the first in the row, not the lowest: 67, 60, 64 gives C/G although
// 60 is lower, so sorting the rows would change the names. Two notes are read by pitch instead,
// and 64, 60 starts with C.
const NamingCase namingCases[] = {
    { {}, "" },
    { { 60 }, "C" },
    { { 61 }, "Db" },
    { { 60, 72, 84 }, "C" },
    { { 64, 60 }, "C E (Major 3rd)" },
    { { 60, 72 }, "C C (Octave)" },
    { { 60, 66 }, "C Gb (Tritone)" },
    { { 60, 81 }, "C A (13th)" },
    { { 60, 94 }, "C Bb (Minor 7th)" },
    { { 0, 127 }, "C G (12th)" },
    { { 60, 64, 67 }, "C" },
    { { 64, 67, 72 }, "C/E" },
    { { 67, 60, 64 }, "C/G" },
    { { 60, 63, 66 }, "Cdim" },
    { { 58, 60, 63, 67 }, "Cm7/Bb" },
    { { 67, 71, 74, 77 }, "G7" },
    { { 64, 68, 72 }, "E+" },
    { { 63, 66, 69, 72 }, "Ebdim7" },
    { { 60, 62, 67 }, "Gsus4/C" },
    { { 62, 64, 67 }, "G6/D" },
    { { 60, 64, 67, 70, 73 }, "C7(b9)" },
    { { 60, 61, 64, 70 }, "Bb C Db E" },
    { { 60, 64, 65, 67, 70 }, "Fmaj9sus4/C" },
    { { 60, 63, 67, 70, 73 }, "Cm7b9" },
    { { 71, 60, 62, 64 }, "Cmaj7(9) /B" },
    { { 66, 60, 64, 67, 71, 74 }, "Cmaj9(#11)/Gb" },
    { { 66, 60, 64, 67, 71, 74 }, "Cmaj9(#11)/F#", true },
    { { 48, 60, 67 }, "G C" },
    { { 60, 62, 64, 66, 68, 70 }, "C D E Gb Ab Bb" },
    { { 60, 62, 64, 65, 67, 69, 71, 72 }, "Dm13/C" },
    { { 60, 61, 62, 63, 64, 65, 66, 67 }, "C Db D Eb E F Gb G" },
};
} // namespace

TEST (ChordNameDictionary, NamesChordsIntervalsAndNoteLists)
{
    ChordNameDictionary dictionary;
    dictionary.build();

    for (const auto& c : namingCases)
    {
        const juce::Array<int> notes (c.notes.data(), (int) c.notes.size());
        EXPECT_EQ (dictionary.nameChord (notes, c.useSharps), juce::String (c.name))
            << ::testing::PrintToString (c.notes);
    }
}

TEST (ChordNameDictionary, WideIntervalsFoldIntoTheTwoOctaveTable)
{
    // The sign is dropped, so -7 is a fifth. Octaves come off just until the distance fits 0 to
    // 24: 33 becomes 21, a 13th, and not 9.
    const std::pair<int, const char*> cases[] = {
        { 0, "Unison" }, { -7, "Fifth" }, { 21, "13th" }, { 22, "Minor 7th" }, { 24, "Octave" }, { 33, "13th" }, { 34, "Minor 7th" },
    };

    for (const auto& [semitones, name] : cases)
        EXPECT_EQ (ChordNameDictionary::getIntervalName (semitones), juce::String (name)) << semitones;
}
