#include "support/MallocCounter.h"

#include <cstdlib>

extern "C"
{
void* __libc_malloc (std::size_t size);
void* __libc_calloc (std::size_t count, std::size_t size);
void* __libc_realloc (void* pointer, std::size_t size);
void __libc_free (void* pointer);
}

namespace
{
// Plain data in static TLS: malloc may run before and after any dynamic
// initialisation of the thread, and must not allocate to reach its counts.
struct ThreadCounts
{
    bool counting;
    std::size_t calls;
    std::size_t frees;
};

thread_local ThreadCounts counts __attribute__ ((tls_model ("initial-exec"))) {};

inline void count() noexcept
{
    if (counts.counting)
        ++counts.calls;
}
} // namespace

extern "C" void* malloc (std::size_t size) noexcept
{
    count();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t numElements, std::size_t size) noexcept
{
    count();
    return __libc_calloc (numElements, size);
}

extern "C" void* realloc (void* pointer, std::size_t size) noexcept
{
    count();
    return __libc_realloc (pointer, size);
}

extern "C" void free (void* pointer) noexcept
{
    if (pointer != nullptr && counts.counting)
        ++counts.frees;

    __libc_free (pointer);
}

namespace pyx::test
{
ScopedMallocCounter::ScopedMallocCounter()
    : wasCounting (counts.counting), callsBefore (counts.calls), freesBefore (counts.frees)
{
    counts.counting = true;
}

ScopedMallocCounter::~ScopedMallocCounter()
{
    counts.counting = wasCounting;
}

std::size_t ScopedMallocCounter::getCalls() const { return counts.calls - callsBefore; }
std::size_t ScopedMallocCounter::getFrees() const { return counts.frees - freesBefore; }
} // namespace pyx::test
