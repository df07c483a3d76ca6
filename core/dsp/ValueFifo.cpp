/*
 * Each index is stored by one thread alone, with release after its slot access, so the other
 * thread's acquire load sees that access finished.
 */
#include "core/dsp/ValueFifo.h"

#include <algorithm>

ValueFifo::ValueFifo (int32_t capacityToUse)
    : capacity (std::max (capacityToUse, (int32_t) 1)),
      slots ((size_t) capacity, 0.0f)
{
}

void ValueFifo::push (float value) noexcept
{
    const auto write = writeIndex.load (std::memory_order_relaxed);
    const auto read = readIndex.load (std::memory_order_acquire);

    auto free = read - write;
    if (free <= 0)
        free += capacity;

    // With capacity 4, read 0 and write 3, free is 1: storing would make the indices equal, which
    // pop takes as empty.
    if (free < 2)
        return;

    slots[(size_t) write] = value;
    writeIndex.store (next (write), std::memory_order_release);
}

bool ValueFifo::pop (float& value) noexcept
{
    const auto read = readIndex.load (std::memory_order_relaxed);

    if (read == writeIndex.load (std::memory_order_acquire))
        return false;

    value = slots[(size_t) read];
    readIndex.store (next (read), std::memory_order_release);
    return true;
}
