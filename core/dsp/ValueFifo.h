#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// A fixed-capacity ring of floats for one producer thread and one consumer
// thread, without locks. One slot always stays empty, so it holds at most
// capacity - 1 values; a push into a full ring is dropped.
class ValueFifo
{
public:
    // Allocates the slots; push and pop never allocate.
    explicit ValueFifo (int32_t capacity);

    // Producer side: queues the value, or drops it when the ring is full.
    void push (float value) noexcept;

    // Consumer side: takes the oldest value; false when the ring is empty.
    bool pop (float& value) noexcept;

    int32_t getCapacity() const noexcept { return capacity; }

private:
    int32_t next (int32_t index) const noexcept { return index + 1 < capacity ? index + 1 : 0; }

    const int32_t capacity;
    std::atomic<int32_t> readIndex { 0 };
    std::atomic<int32_t> writeIndex { 0 };
    std::vector<float> slots;
};
