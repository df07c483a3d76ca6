#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// The arpeggiator's step pattern, kept twice: as the "NoteEntries" tree that
// the editor shows and the state stores (one "note" child per note), and as a
// matrix of note lengths that the audio thread reads. The message thread
// changes both together through the operations below; each cell is written
// whole by an atomic exchange, so the audio thread sees it before or after an
// edit, never half-way. A state read changes both on the host's thread: the
// tree and its listener list are changed under treeLock only, the listeners
// are called under it, and the editor reads the notes through getNotes.
// Owned by the ArpSequencer.
class NoteModel
{
public:
    static constexpr int numSteps = 64;      // 4 bars of 16 steps
    static constexpr int rowsPerOctave = 6;  // one row per held note
    static constexpr int numOctaves = 3;     // blocks at -12, 0 and +12 semitones
    static constexpr int numRows = rowsPerOctave * numOctaves;
    static constexpr int stepsPerBar = 16;

    // True when a note at step, pitch and octave has a cell in the matrix.
    static bool isInMatrix (int step, int pitch, int octave) noexcept;

    // Appends a "note" child and stores its length in its cell. The caller
    // passes a note inside the matrix (isInMatrix).
    void addNote (int step, int pitch, int octave, int length);

    // Whether a "note" child starts at step, pitch and octave.
    static bool noteMatches (const juce::ValueTree& note, int step, int pitch, int octave);

    // Removes the first note at step, pitch and octave, then zeroes its cell;
    // nothing when there is none.
    void removeNote (int step, int pitch, int octave);

    // Gives the first note at step, pitch and octave a new length, then its
    // cell; nothing when there is none or its length is already that.
    void setLength (int step, int pitch, int octave, int length);

    // Removes every note that starts at a step in firstStep .. firstStep + count - 1,
    // from the last child to the first, zeroing each cell before its child goes.
    void clearRange (int firstStep, int count);
    // The same for the notes of one octave block only.
    void clearRange (int firstStep, int count, int octave);

    // The length of the note starting at step and matrix row, 0 for none.
    // Audio thread; step and row must lie inside the matrix.
    int getCell (int step, int row) const noexcept
    {
        return cells[(size_t) (step * numRows + row)].load (std::memory_order_relaxed);
    }

    // The matrix row of a pitch (0..5) in an octave block (-1..1).
    static int rowOf (int pitch, int octave) noexcept { return pitch + rowsPerOctave * (octave + 1); }

    // A copy of the notes as they stand.
    juce::ValueTree getNotes() const;

    void addTreeListener (juce::ValueTree::Listener* listener);
    // Waits for a call to the listener already running on another thread.
    void removeTreeListener (juce::ValueTree::Listener* listener);

    // Listeners compare against it; everything else goes through the calls above.
    juce::ValueTree tree { "NoteEntries" };

private:
    template <typename Predicate>
    void clearWhere (Predicate&& shouldClear);
    void storeCell (int step, int pitch, int octave, int length) noexcept;

    std::array<std::atomic<int>, (size_t) (numSteps * numRows)> cells {};
    juce::CriticalSection treeLock;
};
