#pragma once

#include <cstddef>

namespace pyx::test
{
// Counts the heap allocations and frees that the calling thread makes through
// operator new and delete while the counter lives, for checks that audio-thread
// code touches no heap. A test binary that uses it runs with the replacement
// global operator new and delete defined beside it. (JUCE's HeapBlock calls
// malloc directly and is not seen.)
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    std::size_t getAllocations() const;
    std::size_t getDeallocations() const;

private:
    bool wasCounting;
    std::size_t allocationsBefore, deallocationsBefore;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
} // namespace pyx::test
