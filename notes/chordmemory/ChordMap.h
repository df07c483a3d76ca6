#pragma once

#include "core/dsp/FixedCapacityList.h"

#include <array>

// Stored keys and notes are held within ±storedNumberLimit, far beyond any
// key and any shift a player makes, so arithmetic on them never overflows.
constexpr int storedNumberLimit = 1000000;

// A chord: note numbers in the order they were given. Learned chords and
// chords read from files hold each note once, so 128 notes is every note.
using Chord = FixedCapacityList<int, 128>;

bool operator== (const Chord& a, const Chord& b) noexcept;
inline bool operator!= (const Chord& a, const Chord& b) noexcept { return ! (a == b); }

// The chords of the chord memory's multi mode, one per input key, kept in
// storage of its own so that the audio thread can learn a chord without
// touching the heap. Keys may lie outside 0..127 after the keys were shifted;
// entries are kept in ascending key order.
class ChordMap
{
public:
    static constexpr int capacity = 256;

    struct Entry
    {
        int key = 0;
        Chord chord;
    };

    int size() const noexcept { return count; }
    const Entry& operator[] (int index) const noexcept { return entries[(size_t) index]; }
    const Entry* begin() const noexcept { return entries.data(); }
    const Entry* end() const noexcept { return entries.data() + count; }

    // The chord of a key, or nullptr when the key has no entry.
    const Chord* find (int key) const noexcept;

    // Sets the key's chord; a new key is refused (false) when the map is full.
    bool set (int key, const Chord& chord) noexcept;
    void remove (int key) noexcept;
    void clear() noexcept { count = 0; }

    // Moves every entry to key + semitones, or every note of every chord.
    void shiftKeys (int semitones) noexcept;
    void shiftNotes (int semitones) noexcept;

private:
    int lowerBound (int key) const noexcept;

    std::array<Entry, (size_t) capacity> entries {};
    int count = 0;
};

// A stored key or note moved by semitones, held within ±storedNumberLimit.
int shiftedNumber (int number, int semitones) noexcept;

// The chord with every note moved by semitones, without a test against the
// keyboard's range.
Chord shiftedChord (const Chord& chord, int semitones) noexcept;
