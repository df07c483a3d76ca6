/*
 * Replaces the global operator new and delete with versions on top of malloc and free that count
 * per thread while a counter is alive. A counter remembers the running totals when it is made and
 * reports the difference, so it must be read on the thread that made it.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// Plain data only: the replacement operators may run before and after any
// dynamic initialisation of the thread.
struct ThreadCounts
{
    bool counting;
    std::size_t allocations;
    std::size_t deallocations;
};

thread_local ThreadCounts counts {};

void* allocate (std::size_t size) noexcept
{
    if (counts.counting)
        ++counts.allocations;

    // malloc may return null for size 0, which would look like a failed allocation, so at least
    // one byte is asked for.
    return std::malloc (size == 0 ? 1 : size);
}

void deallocate (void* pointer) noexcept
{
    // Deleting null frees nothing and is not counted.
    if (pointer != nullptr && counts.counting)
        ++counts.deallocations;

    std::free (pointer);
}

void* allocateOrThrow (std::size_t size)
{
    if (auto* pointer = allocate (size))
        return pointer;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void operator delete (void* pointer) noexcept { deallocate (pointer); }
void operator delete[] (void* pointer) noexcept { deallocate (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { deallocate (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { deallocate (pointer); }

namespace pyx::test
{
ScopedAllocationCounter::ScopedAllocationCounter()
    : wasCounting (counts.counting),
      allocationsBefore (counts.allocations),
      deallocationsBefore (counts.deallocations)
{
    // The totals are not cleared, so an enclosing counter keeps its own difference.
    counts.counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    // Restoring the earlier state instead of switching off lets an outer counter go on after an
    // inner one ends.
    counts.counting = wasCounting;
}

std::size_t ScopedAllocationCounter::getAllocations() const { return counts.allocations - allocationsBefore; }
std::size_t ScopedAllocationCounter::getDeallocations() const { return counts.deallocations - deallocationsBefore; }
} // namespace pyx::test
