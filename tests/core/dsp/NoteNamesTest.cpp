/*
 * Checks the sharp and flat name tables against names built from pitch class and octave, then the
 * conversion from notes to names and back. The tables start at note 12, so table index and note
 * number differ by 12. Reading a name covers the table up to note 135, while naming a note stops
 * at 127.
 */
#include "core/dsp/NoteNames.h"

#include <gtest/gtest.h>

TEST (NoteNames, EveryEntryIsItsPitchClassFollowedByItsOctave)
{
    const char* const sharps[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const char* const flats[]  = { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" };

    for (int i = 0; i < noteNameCount; ++i)
    {
        const auto octave = juce::String (i / 12 - 1);
        EXPECT_EQ (juce::String (noteNames[(size_t) i]), sharps[i % 12] + octave) << "index " << i;
        EXPECT_EQ (juce::String (flatNoteNames[(size_t) i]), flats[i % 12] + octave) << "index " << i;
    }

    EXPECT_STREQ (noteNames.front(), "C-1");
    EXPECT_STREQ (noteNames.back(), "D#9");
    EXPECT_STREQ (flatNoteNames.back(), "Eb9");
}

TEST (NoteNames, NameOfANote)
{
    // Note 60 is index 48, and 48 / 12 - 1 = 3 gives C3. Notes below 12 take the first name, and
    // notes above 127 take G8 although the table goes on.
    const struct { int note; const char* name; } cases[] = {
        { 60, "C3" }, { 61, "C#3" }, { 69, "A3" }, { 12, "C-1" }, { 127, "G8" },
        { 0, "C-1" }, { 11, "C-1" }, { -5, "C-1" }, { 128, "G8" }, { 1000, "G8" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getNoteName (c.note), c.name) << "note " << c.note;
}

TEST (NoteNames, NoteOfAName)
{
    // Letter case doesn't matter, but the text must match a whole name: a space inside or after it
    // finds nothing.
    const struct { const char* name; bool acceptFlats; std::optional<int> note; } cases[] = {
        { "C3", false, 60 },
        { "c3", false, 60 },
        { "C#3", false, 61 },
        { "c#3", true, 61 },
        { "Db3", true, 61 },
        { "DB3", true, 61 },
        { "Db3", false, std::nullopt },
        { "Eb9", true, 135 },
        { "C-1", false, 12 },
        { "D#9", false, 135 },
        { "G8", false, 127 },
        { "C 3", true, std::nullopt },
        { "H3", true, std::nullopt },
        { "C10", true, std::nullopt },
        { "C3 ", false, std::nullopt },
        { "", true, std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (findNoteForName (c.name, c.acceptFlats), c.note)
            << '"' << c.name << "\" flats " << (c.acceptFlats ? "accepted" : "rejected");
}

TEST (NoteNames, EveryNamedMidiNoteReadsBackAsItself)
{
    // Starts at 12 because lower notes share the name C-1, which reads back as 12.
    for (int note = 12; note <= 127; ++note)
        EXPECT_EQ (findNoteForName (getNoteName (note), false), note);
}
