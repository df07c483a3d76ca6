/*
 * Moves notes through a fixed ring, one entry per call.
 */
#include "ui/multisampler/KeyboardNoteQueue.h"

void KeyboardNoteQueue::push (int note, int value) noexcept
{
    const auto scope = fifo.write (1);

    // No block means the ring is full.
    if (scope.blockSize1 > 0)
        entries[(size_t) scope.startIndex1] = { note, value };
}

bool KeyboardNoteQueue::pop (Entry& entry) noexcept
{
    const auto scope = fifo.read (1);

    if (scope.blockSize1 == 0)
        return false;

    // Copied while the scope is alive, as its end frees the place for the writer.
    entry = entries[(size_t) scope.startIndex1];
    return true;
}
