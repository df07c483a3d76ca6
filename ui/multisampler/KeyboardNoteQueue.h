#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// The notes a multisample page has heard from the processor's keyboard state,
// waiting for the page's timer. The keyboard state calls its listeners with
// its own lock held, so the audio thread (host MIDI) and the message thread
// (the on-screen keyboard) never push at the same time: one writer at a time
// and one reader, the timer, on a fixed ring that allocates nothing and takes
// no lock. The ring holds an all-notes-off of every channel (16 × 128
// note-offs) and more; a full ring drops the note.
class KeyboardNoteQueue
{
public:
    // value: the note-on velocity on the MIDI scale 1..127, or 0 for a note-off.
    struct Entry
    {
        int32_t note = 0;
        int32_t value = 0;
    };

    static constexpr int capacity = 4096;

    // Any thread, one at a time.
    void push (int note, int value) noexcept;
    // The reader's side: the oldest entry, or false when none waits.
    bool pop (Entry& entry) noexcept;

private:
    juce::AbstractFifo fifo { capacity };
    std::array<Entry, capacity> entries {};
};
