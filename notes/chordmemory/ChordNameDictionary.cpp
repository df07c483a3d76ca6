/*
 * Turns a set of MIDI notes into a readable chord symbol by comparing interval shapes instead of
 * the notes themselves. build() reduces each chord of the table to its normal order and stores,
 * under the suffix, the steps between neighbours and the position of the root. nameChord() reduces
 * the played notes the same way, looks for an equal step list and finds the root through the
 * stored position. Both sides must go through getNormalOrder() and getIntervals(), or equal chords
 * would stop matching. build() has to run before naming, since the lookup has nothing to compare
 * with until then.
 */
#include "notes/chordmemory/ChordNameDictionary.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace
{
struct ChordDefinition
{
    const char* suffix;
    const char* notes; // root first, always C; letter case does not matter
};

// Each note must be a spelling that parseNoteName() knows, because build() adds its result
// unchecked. The stated count must match the rows: a larger one would leave rows with null texts
// for build() to read.
constexpr std::array<ChordDefinition, 72> chordDefinitions { {
    { "", "C,E,G" },
    { "6", "C,G,A" },
    { "maj7", "C,E,G,B" },
    { "maj7(b5)", "C,E,F#,B" },
    { "add9", "C,E,G,D" },
    { "maj7(9) ", "C,D,E,B" },
    { "6 (9)", "C,D,E,A" },
    { "+", "C,E,G#" },
    { "m", "C,Eb,G" },
    { "madd9", "C,Eb,G,D" },
    { "m7", "C,Eb,G,Bb" },
    { "m7(9)", "C,D,Eb,Bb" },
    { "mMaj7", "C,Eb,G,B" },
    { "mMaj7(9)", "C,D,Eb,B" },
    { "dim", "C,Eb,F#" },
    { "dim7", "C,Eb,F#,A" },
    { "7", "C,E,G,Bb" },
    { "7(no5)", "C,E,Bb" },
    { "7sus4", "C,F,G,Bb" },
    { "7(b5)", "C,E,F#,Bb" },
    { "7(9)", "C,D,E,Bb" },
    { "7(13)", "C,E,A,Bb" },
    { "7(b9)", "C,E,G,Bb,Db" },
    { "+7", "C,E,G#,Bb" },
    { "7(#9)", "C,E,G,Bb,d#" },
    { "sus4", "C,F,G" },
    { "6add9", "C,E,G,A,D" },
    { "maj9", "C,E,G,B,D" },
    { "9", "C,E,G,Bb,D" },
    { "13", "C,E,Bb,D,A" },
    { "m6", "C,Eb,G,A" },
    { "m6add9", "C,Eb,G,A,D" },
    { "m6/9", "C,Eb,A,D" },
    { "m7add13", "C,Eb,G,A,Bb" },
    { "m9", "C,Eb,G,Bb,D" },
    { "m11", "C,Eb,Bb,D,f" },
    { "m13", "C,Eb,G,Bb,D,F,A" },
    { "m9/maj7", "C,Eb,G,B,D" },
    { "m9(b5)", "C,Eb,Gb,Bb,D" },
    { "m11(b5)", "C,Eb,Gb,Bb,D,f" },
    { "maj7(#5)", "C,E,G#,B" },
    { "maj7(#11)", "C,E,G,B,F#" },
    { "maj9(#11)", "C,E,G,B,D,F#" },
    { "7(#5)(#9)", "C,E,G#,Bb,d#" },
    { "7(#11)", "C,E,G,Bb,F#" },
    { "9(#11)", "C,E,G,Bb,D,F#" },
    { "7(b9)(#11)", "C,E,G,Bb,Db,F#" },
    { "13b5", "C,E,Gb,Bb,D,F,A" },
    { "13b9", "C,E,G,Bb,Db,F,A" },
    { "13#11", "C,E,G,Bb,D,F#,A" },
    { "7sus", "C,G,Bb" },
    { "maj7(no5)", "C,E,B" },
    { "13b5b9", "C,E,Gb,Bb,Db,F,A" },
    { "7#9#11", "C,E,G,Bb,D#,F#" },
    { "add#9", "C,E,G,D#" },
    { "addb9", "C,E,G,Db" },
    { "11", "C,E,G,Bb,D,F" },
    { "add11", "C,E,G,F" },
    { "maj11", "C,E,G,B,D,F" },
    { "maj7add11", "C,E,G,B,F" },
    { "7add11", "C,E,G,Bb,F" },
    { "m7b9", "C,Eb,G,Bb,Db" },
    { "+Maj9", "C,E,G#,B,D" },
    { "+9", "C,E,G#,Bb,D" },
    { "mMaj11", "C,Eb,G,B,D,F" },
    { "+Maj11", "C,E,G#,B,D,F" },
    { "+13", "C,E,G#,Bb,D,F,A" },
    { "+Maj13", "C,E,G#,B,D,F,A" },
    { "maj7sus4", "C,F,G,B" },
    { "maj9sus4", "C,F,G,B,D" },
    { "7add13", "C,E,G,Bb,A" },
    { "mMaj7add11", "C,Eb,G,B,F" },
} };

// The index is the distance in semitones, 0 to 21, so the order of the entries matters.
constexpr std::array<const char*, 22> intervalNames {
    "Unison",   "Minor 2nd", "Major 2nd", "Minor 3rd",  "Major 3rd",  "Fourth",        "Tritone", "Fifth",
    "Minor 6th", "Major 6th", "Minor 7th", "Major 7th",  "Octave",     "Flat 9th",      "9th",     "Minor 10th",
    "Major 10th", "11th",     "Augmented 11th", "12th", "Flat 13th",  "13th",
};

// The pitch class of an upper-case note name, or -1.
int parseNoteName (const juce::String& token)
{
    struct Spelling
    {
        const char* name;
        int pitchClass;
    };

    // Flats end in a capital B because build() upper-cases the tokens first: "Bb" arrives as "BB".
    static constexpr Spelling spellings[] = {
        { "C", 0 },  { "B#", 0 }, { "C#", 1 }, { "DB", 1 },  { "D", 2 },   { "EB", 3 },  { "D#", 3 },
        { "E", 4 },  { "FB", 4 }, { "F", 5 },  { "E#", 5 },  { "GB", 6 },  { "F#", 6 },  { "G", 7 },
        { "AB", 8 }, { "G#", 8 }, { "A", 9 },  { "BB", 10 }, { "A#", 10 }, { "B", 11 },  { "CB", 11 },
    };

    for (const auto& spelling : spellings)
        if (token == spelling.name)
            return spelling.pitchClass;

    return -1;
}

juce::String noteName (int note, bool useSharps)
{
    // The octave is left out, so a pitch class and a full note number give the same name.
    return juce::MidiMessage::getMidiNoteName (note, useSharps, false, 3);
}

int sumOf (const juce::Array<int>& values)
{
    int sum = 0;

    for (auto v : values)
        sum += v;

    return sum;
}
} // namespace

void ChordNameDictionary::build()
{
    intervalsByName.clear();
    rootIndexByName.clear();

    for (const auto& definition : chordDefinitions)
    {
        juce::Array<int> pitchClasses;

        for (const auto& token : juce::StringArray::fromTokens (definition.notes, ",", {}))
            pitchClasses.add (parseNoteName (token.toUpperCase()));

        // For "m7" the pitch classes 0, 3, 7, 10 become 7, 10, 0, 3, so the stored steps are 3, 2,
        // 3 and the root position is 2.
        const auto normalOrder = getNormalOrder (pitchClasses);
        intervalsByName.set (definition.suffix, getIntervals (normalOrder));
        rootIndexByName.set (definition.suffix, normalOrder.indexOf (pitchClasses.getFirst()));
    }
}

juce::String ChordNameDictionary::nameChord (const juce::Array<int>& notes, bool useSharps) const
{
    if (notes.isEmpty())
        return {};

    // Two notes skip the table and keep their real distance: 60 and 67 give "C G (Fifth)", and the
    // same note twice gives "Unison".
    if (notes.size() == 2)
    {
        const auto low = juce::jmin (notes[0], notes[1]);
        const auto high = juce::jmax (notes[0], notes[1]);
        return joinNoteNames ({ low, high }, useSharps) + " (" + getIntervalName (high - low) + ")";
    }

    juce::Array<int> pitchClasses;
    for (auto note : notes)
        pitchClasses.addIfNotAlreadyThere (note % 12);

    // The longest chords in the table have seven notes, so eight pitch classes cannot match; the
    // notes are listed as given, octave doublings included.
    if (pitchClasses.size() >= 8)
        return joinNoteNames (notes, useSharps);

    const auto normalOrder = getNormalOrder (pitchClasses);

    if (normalOrder.size() == 1)
        return noteName (normalOrder[0], useSharps);

    const auto pattern = getIntervals (normalOrder);

    for (juce::HashMap<juce::String, juce::Array<int>>::Iterator entry (intervalsByName); entry.next();)
    {
        // Steps do not depend on the key, so one entry serves all twelve roots. Notes 60, 64, 69
        // become 9, 0, 4 with steps 3, 4, which is "m" with its root first; the bass is C, so the
        // result is "Am/C".
        if (entry.getValue() != pattern)
            continue;

        const auto suffix = entry.getKey();
        const auto rootPosition = rootIndexByName.contains (suffix) ? rootIndexByName[suffix] : 0;
        const auto root = juce::isPositiveAndBelow (rootPosition, normalOrder.size()) ? normalOrder[rootPosition] : 0;
        return makeChordSymbol (suffix, root, notes.getFirst(), useSharps);
    }

    // Three or more notes with only two pitch classes also end here, since no table chord is that
    // small: 60, 67, 72 give "G C".
    return joinNoteNames (normalOrder, useSharps);
}

juce::Array<int> ChordNameDictionary::getNormalOrder (const juce::Array<int>& values)
{
    juce::Array<int> ascending;
    for (auto value : values)
        ascending.addIfNotAlreadyThere (value % 12);

    if (ascending.size() <= 1)
        return ascending;

    ascending.sort();

    // Every lowest-scoring ordering is a rotation of the ascending order; the
    // rotations are tried from the lowest start, and only a strictly better
    // one replaces the best so far.
    juce::Array<int> best, bestIntervals;
    auto bestScore = std::numeric_limits<int>::max();

    for (int start = 0; start < ascending.size(); ++start)
    {
        juce::Array<int> rotation;
        for (int i = 0; i < ascending.size(); ++i)
            rotation.add (ascending[(start + i) % ascending.size()]);

        const auto intervals = getIntervals (rotation);
        // The sum is the span from the first to the last note. For 0, 5, 7 the rotations score 7,
        // 7 and 10; the tie goes to 5, 7, 0, whose steps 2, 5 are smaller than 5, 2.
        const auto score = sumOf (intervals);

        const auto smallerIntervals = [&]
        {
            for (int i = 0; i < intervals.size(); ++i)
                if (intervals[i] != bestIntervals[i])
                    return intervals[i] < bestIntervals[i];

            return false;
        };

        // In the first round bestIntervals is still empty; the score test succeeds on its own
        // there and keeps smallerIntervals() from indexing it.
        if (score < bestScore || (score == bestScore && smallerIntervals()))
        {
            best = rotation;
            bestIntervals = intervals;
            bestScore = score;
        }
    }

    return best;
}

juce::Array<int> ChordNameDictionary::getIntervals (const juce::Array<int>& values)
{
    if (values.size() < 2)
        return { 0 };

    juce::Array<int> intervals;

    for (int i = 0; i + 1 < values.size(); ++i)
    {
        const auto difference = values[i + 1] - values[i];
        // Only one octave is added, which is enough for pitch classes: 9 to 0 is -9, so 3.
        intervals.add (difference < 0 ? difference + 12 : difference);
    }

    return intervals;
}

juce::String ChordNameDictionary::getIntervalName (int semitones)
{
    const auto distance = std::abs (semitones);
    // Larger distances fold by octaves into 10..21, the top of the table: 24 becomes 12 and 28
    // becomes 16.
    const auto index = distance <= 21 ? distance : 10 + (distance - 10) % 12;
    return intervalNames[(size_t) index];
}

juce::String ChordNameDictionary::joinNoteNames (const juce::Array<int>& notes, bool useSharps)
{
    juce::StringArray names;

    for (auto note : notes)
        names.add (noteName (note, useSharps));

    return names.joinIntoString (" ");
}

juce::String ChordNameDictionary::makeChordSymbol (const juce::String& suffix, int root, int bass, bool useSharps)
{
    // These two chords divide the octave evenly, so each of their notes can be the root. Taking
    // the bass avoids a slash: 0, 3, 6, 9 over Eb is "Ebdim7".
    if (suffix == "dim7" || suffix == "+")
        root = bass;

    auto symbol = noteName (root, useSharps) + suffix;

    if (bass % 12 != root % 12)
        symbol << "/" << noteName (bass, useSharps);

    return symbol;
}
