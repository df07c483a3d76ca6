#pragma once

#include <cstddef>

namespace pyx::test
{
// Counts the calls of malloc, calloc and realloc (and, apart, of free) that the calling thread makes
// while the counter lives, for checks that audio-thread code touches no heap.
// It sees what operator new allocates as well as JUCE's HeapBlock-based
// containers (juce::Array, ReferenceCountedArray, AudioBuffer), which call
// malloc directly. A test binary that uses it runs with replacement malloc,
// calloc, realloc and free defined beside it, which count and then forward to
// the next allocator in the chain (the C library's, or AddressSanitizer's).
// Under AddressSanitizer operator new bypasses malloc, so there only the
// direct calls are seen.
// It also counts the thread's blocking mutex locks (pthread_mutex_lock, beside
// the allocator replacements): the framework's CriticalSection, std::mutex,
// and the message queue's lock that posting a message (an AsyncUpdater's
// trigger, say) takes. Try-locks are not counted.
class ScopedMallocCounter
{
public:
    ScopedMallocCounter();
    ~ScopedMallocCounter();

    std::size_t getCalls() const;
    std::size_t getFrees() const;
    std::size_t getLocks() const;

private:
    bool wasCounting;
    std::size_t callsBefore, freesBefore, locksBefore;

    ScopedMallocCounter (const ScopedMallocCounter&) = delete;
    ScopedMallocCounter& operator= (const ScopedMallocCounter&) = delete;
};
} // namespace pyx::test
