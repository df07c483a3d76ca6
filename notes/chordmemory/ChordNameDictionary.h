#pragma once

#include <juce_core/juce_core.h>

// Names chords for the chord memory: a chord symbol (root, suffix and, when
// the bass is not the root, a slash and the bass) for the chord types it
// knows, the two note names and their interval for two notes, and the plain
// list of note names otherwise. Each chord memory owns one, builds it once and
// only reads it afterwards; naming takes no lock and may run on any thread,
// but it allocates its texts, so audio-thread code hands naming elsewhere.
class ChordNameDictionary
{
public:
    // Fills the dictionary from the built-in chord types.
    void build();

    // The name of the notes (MIDI note numbers; the first is the bass).
    // Always a text: the empty text for no notes.
    juce::String nameChord (const juce::Array<int>& notes, bool useSharps) const;

    // The distinct pitch classes of the values, in the ordering whose span
    // is smallest (ties: the smallest interval list, then the lowest start).
    static juce::Array<int> getNormalOrder (const juce::Array<int>& values);
    // The upward distances (0..11) between neighbouring values; one 0 for
    // fewer than two values.
    static juce::Array<int> getIntervals (const juce::Array<int>& values);
    static juce::String getIntervalName (int semitones);
    static juce::String joinNoteNames (const juce::Array<int>& notes, bool useSharps);
    static juce::String makeChordSymbol (const juce::String& suffix, int root, int bass, bool useSharps);

private:
    // Default of 101 slots: the iteration order decides between the suffixes
    // that share an interval pattern.
    juce::HashMap<juce::String, juce::Array<int>> intervalsByName;
    juce::HashMap<juce::String, int> rootIndexByName;
};
