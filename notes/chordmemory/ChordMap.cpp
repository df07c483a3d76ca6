/*
 * Keeps chords in a sorted fixed array whose first count entries are in use. Finding, setting and
 * removing all start from the position lowerBound gives, so they depend on the key order, and
 * insertion and removal shift entries to leave no gaps.
 */
#include "notes/chordmemory/ChordMap.h"

#include <algorithm>
#include <cstdint>

bool operator== (const Chord& a, const Chord& b) noexcept
{
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin());
}

int shiftedNumber (int number, int semitones) noexcept
{
    // The sum is made in 64 bits so it cannot overflow before it is clamped.
    return (int) std::clamp ((int64_t) number + semitones, (int64_t) -storedNumberLimit, (int64_t) storedNumberLimit);
}

Chord shiftedChord (const Chord& chord, int semitones) noexcept
{
    Chord shifted;

    for (auto note : chord)
        shifted.add (shiftedNumber (note, semitones));

    return shifted;
}

int ChordMap::lowerBound (int key) const noexcept
{
    int index = 0;

    // With keys 40, 50 and 60, key 55 gives 2 and key 70 gives 3, equal to count, so callers test
    // the index before reading.
    while (index < count && entries[(size_t) index].key < key)
        ++index;

    return index;
}

const Chord* ChordMap::find (int key) const noexcept
{
    const auto index = lowerBound (key);
    return index < count && entries[(size_t) index].key == key ? &entries[(size_t) index].chord : nullptr;
}

bool ChordMap::set (int key, const Chord& chord) noexcept
{
    const auto index = lowerBound (key);

    if (index < count && entries[(size_t) index].key == key)
    {
        entries[(size_t) index].chord = chord;
        return true;
    }

    // Tested after the replacement above, so a full map still accepts a new chord for a key it
    // holds.
    if (count == capacity)
        return false;

    // Moves from the end down, so no entry is overwritten before it is copied.
    for (int i = count; i > index; --i)
        entries[(size_t) i] = entries[(size_t) i - 1];

    entries[(size_t) index] = { key, chord };
    ++count;
    return true;
}

void ChordMap::remove (int key) noexcept
{
    const auto index = lowerBound (key);

    if (index >= count || entries[(size_t) index].key != key)
        return;

    for (int i = index + 1; i < count; ++i)
        entries[(size_t) i - 1] = entries[(size_t) i];

    --count;
}

void ChordMap::shiftKeys (int semitones) noexcept
{
    // One shift for all keys keeps their order, so no sorting is needed.
    for (int i = 0; i < count; ++i)
        entries[(size_t) i].key = shiftedNumber (entries[(size_t) i].key, semitones);
}

void ChordMap::shiftNotes (int semitones) noexcept
{
    for (int i = 0; i < count; ++i)
        entries[(size_t) i].chord = shiftedChord (entries[(size_t) i].chord, semitones);
}
