#include "support/MallocCounter.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstddef>

namespace
{
// Plain data in static TLS: malloc may run before and after any dynamic
// initialisation of the thread, and must not allocate to reach its counts.
struct ThreadCounts
{
    bool counting;
    bool resolving; // this thread is looking the next allocator up
    std::size_t calls;
    std::size_t frees;
    std::size_t locks;
};

thread_local ThreadCounts counts __attribute__ ((tls_model ("initial-exec"))) {};

inline void count() noexcept
{
    if (counts.counting)
        ++counts.calls;
}

//==============================================================================
// The allocator these replacements stand in front of: the C library's, or a
// sanitizer's when one is loaded. Each function forwards to it, so that every
// block goes back to the allocator that made it.
//
// A sanitizer's start-up allocates before its own checks can run, so this
// file is built without sanitizer instrumentation and calls no library code
// that might be instrumented: shared state goes through the compiler's
// atomic built-ins.
using MallocFunction = void* (*) (std::size_t);
using CallocFunction = void* (*) (std::size_t, std::size_t);
using ReallocFunction = void* (*) (void*, std::size_t);
using FreeFunction = void (*) (void*);

MallocFunction nextMalloc = nullptr;
CallocFunction nextCalloc = nullptr;
ReallocFunction nextRealloc = nullptr;
FreeFunction nextFree = nullptr; // stored last: once set, all four are

template <typename Function>
Function loadFunction (const Function& function) noexcept
{
    return __atomic_load_n (&function, __ATOMIC_ACQUIRE);
}

// The look-up itself may ask for memory; that is served from here, zeroed,
// and never given back.
constexpr std::size_t arenaSize = 16384;
alignas (std::max_align_t) char arena[arenaSize];
std::size_t arenaUsed = 0;

void* allocateFromArena (std::size_t size) noexcept
{
    constexpr auto alignment = alignof (std::max_align_t);
    const auto rounded = (size + alignment - 1) / alignment * alignment;
    const auto offset = __atomic_fetch_add (&arenaUsed, rounded, __ATOMIC_RELAXED);
    return offset + rounded <= arenaSize ? arena + offset : nullptr;
}

bool isFromArena (const void* pointer) noexcept
{
    const auto* p = static_cast<const char*> (pointer);
    return p >= arena && p < arena + arenaSize;
}

template <typename Function>
Function lookUp (const char* name) noexcept
{
    return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
}

// False while this thread is inside the look-up: the caller then uses the arena.
bool resolveNextAllocator() noexcept
{
    if (loadFunction (nextFree) != nullptr)
        return true;

    if (counts.resolving)
        return false;

    counts.resolving = true;
    __atomic_store_n (&nextMalloc, lookUp<MallocFunction> ("malloc"), __ATOMIC_RELAXED);
    __atomic_store_n (&nextCalloc, lookUp<CallocFunction> ("calloc"), __ATOMIC_RELAXED);
    __atomic_store_n (&nextRealloc, lookUp<ReallocFunction> ("realloc"), __ATOMIC_RELAXED);
    __atomic_store_n (&nextFree, lookUp<FreeFunction> ("free"), __ATOMIC_RELEASE);
    counts.resolving = false;
    return true;
}
} // namespace

extern "C" void* malloc (std::size_t size) noexcept
{
    count();
    return resolveNextAllocator() ? loadFunction (nextMalloc) (size) : allocateFromArena (size);
}

extern "C" void* calloc (std::size_t numElements, std::size_t size) noexcept
{
    count();

    if (! resolveNextAllocator())
        return size == 0 || numElements <= arenaSize / size ? allocateFromArena (numElements * size) : nullptr;

    return loadFunction (nextCalloc) (numElements, size);
}

extern "C" void* realloc (void* pointer, std::size_t size) noexcept
{
    count();

    if (! resolveNextAllocator())
        return pointer == nullptr ? allocateFromArena (size) : nullptr;

    if (! isFromArena (pointer))
        return loadFunction (nextRealloc) (pointer, size);

    // A block of the arena moves to the real allocator; its old size is not
    // kept, so as much as fits up to the arena's end is copied.
    auto* moved = loadFunction (nextMalloc) (size);

    if (moved != nullptr)
    {
        const auto available = (std::size_t) (arena + arenaSize - static_cast<char*> (pointer));
        __builtin_memcpy (moved, pointer, size < available ? size : available);
    }

    return moved;
}

extern "C" void free (void* pointer) noexcept
{
    if (pointer == nullptr || isFromArena (pointer))
        return;

    if (counts.counting)
        ++counts.frees;

    if (resolveNextAllocator())
        loadFunction (nextFree) (pointer);
}

//==============================================================================
namespace
{
using MutexLockFunction = int (*) (pthread_mutex_t*);

MutexLockFunction nextMutexLock = nullptr;

// Looked up on first use; a race only looks the same function up twice.
MutexLockFunction resolveNextMutexLock() noexcept
{
    if (auto function = loadFunction (nextMutexLock); function != nullptr)
        return function;

    const auto function = lookUp<MutexLockFunction> ("pthread_mutex_lock");
    __atomic_store_n (&nextMutexLock, function, __ATOMIC_RELEASE);
    return function;
}
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    if (counts.counting)
        ++counts.locks;

    return resolveNextMutexLock() (mutex);
}

namespace pyx::test
{
ScopedMallocCounter::ScopedMallocCounter()
    : wasCounting (counts.counting), callsBefore (counts.calls), freesBefore (counts.frees), locksBefore (counts.locks)
{
    counts.counting = true;
}

ScopedMallocCounter::~ScopedMallocCounter()
{
    counts.counting = wasCounting;
}

std::size_t ScopedMallocCounter::getCalls() const { return counts.calls - callsBefore; }
std::size_t ScopedMallocCounter::getFrees() const { return counts.frees - freesBefore; }
std::size_t ScopedMallocCounter::getLocks() const { return counts.locks - locksBefore; }
} // namespace pyx::test
