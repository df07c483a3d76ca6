#include "engine/tables/SharedWavetables.h"

#include "core/plugin/ScopedSpin.h"

namespace
{
constexpr int idleWaitMs = 500;

// Who holds the process's loader, guarded by sharedLock.
juce::SpinLock sharedLock;
int sharedUseCount = 0;
std::unique_ptr<SharedWavetables> sharedLoader;
} // namespace

//==============================================================================
SharedWavetables::SharedWavetables()
    : juce::Thread ("wavetables")
{
}

SharedWavetables::~SharedWavetables()
{
    stopThread (-1);

    samplerTables.queue.clear();
    samplerTables.loaded.clear();
    wavetables.queue.clear();
    wavetables.loaded.clear();
}

SharedWavetables* SharedWavetables::acquireShared()
{
    const ScopedSpin spin (sharedLock);

    if (sharedUseCount++ == 0)
        sharedLoader = std::make_unique<SharedWavetables>();

    return sharedLoader.get();
}

void SharedWavetables::releaseShared()
{
    const ScopedSpin spin (sharedLock);
    jassert (sharedUseCount > 0);

    if (--sharedUseCount == 0)
    {
        auto loader = std::move (sharedLoader);
        loader.reset();
    }
}

//==============================================================================
PyxWavetable::Ptr SharedWavetables::getWavetable (const juce::File& file, bool is3D)
{
    return request (wavetables, file, is3D);
}

PyxSamplerTable::Ptr SharedWavetables::getSamplerTable (const juce::File& file)
{
    return request (samplerTables, file);
}

template <typename Table, typename... Args>
typename Table::Ptr SharedWavetables::request (Shelf<Table>& shelf, const juce::File& file, Args... args)
{
    const juce::ScopedLock lock (shelf.lock);

    for (auto* cached : shelf.loaded)
        if (cached->servesRequestFor (file))
            return cached;

    // The queue is not searched: a second request before the loader's pass
    // gets a table of its own.
    typename Table::Ptr table (new Table (file, args...));
    shelf.queue.add (table);
    wakeLoader();
    return table;
}

void SharedWavetables::wakeLoader()
{
    if (isThreadRunning())
        setPriority (Priority::high);
    else
        startThread (Priority::high);

    notify();
}

//==============================================================================
void SharedWavetables::addListener (Listener* listener)
{
    const juce::ScopedLock wavetableLock (wavetables.lock);
    const juce::ScopedLock samplerTableLock (samplerTables.lock);
    listeners.addIfNotAlreadyThere (listener);
}

void SharedWavetables::removeListener (Listener* listener)
{
    const juce::ScopedLock wavetableLock (wavetables.lock);
    const juce::ScopedLock samplerTableLock (samplerTables.lock);
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void SharedWavetables::run()
{
    while (! threadShouldExit())
    {
        processQueue (wavetables, &Listener::wavetableFinished);
        processQueue (samplerTables, &Listener::samplerTableFinished);
        purge (wavetables);
        purge (samplerTables);

        // A request that arrived during the passes makes this return at once.
        wait (idleWaitMs);
    }
}

// Works on the queue as it was when the pass began; a table queued from inside
// a listener call waits for the next pass. Each table decodes without the
// lock, so whoever takes it (a host's restore rebuilding a slot, a request)
// waits for an announcement at most, never for a decode.
template <typename Table>
void SharedWavetables::processQueue (Shelf<Table>& shelf, Announcement<Table> announce)
{
    juce::ReferenceCountedArray<Table> batch;
    {
        const juce::ScopedLock lock (shelf.lock);
        batch.swapWith (shelf.queue);
    }

    for (int i = 0; i < batch.size(); ++i)
    {
        auto* table = batch.getObjectPointerUnchecked (i);
        table->load();

        // Once announced, the table is held by the shelf and its requesters
        // only, as a holder that waits for this lock can count on.
        const juce::ScopedLock lock (shelf.lock);
        shelf.loaded.add (table);
        announceToListeners (table, announce);
        batch.set (i, nullptr);
    }
}

// Last registered first. A listener that a call removes, itself or another,
// is skipped; one added during the walk hears the next table.
template <typename Table>
void SharedWavetables::announceToListeners (Table* table, Announcement<Table> announce)
{
    const auto registered = listeners;

    for (int i = registered.size(); --i >= 0;)
        if (auto* listener = registered.getUnchecked (i); listeners.contains (listener))
            (listener->*announce) (typename Table::Ptr (table));
}

// Drops every table that nobody but the cache holds. No one can take a new
// reference meanwhile: requests wait for the lock, and copying a reference
// needs one already.
template <typename Table>
void SharedWavetables::purge (Shelf<Table>& shelf)
{
    const juce::ScopedLock lock (shelf.lock);

    for (int i = shelf.loaded.size(); --i >= 0;)
        if (shelf.loaded.getObjectPointerUnchecked (i)->getReferenceCount() == 1)
            shelf.loaded.remove (i);
}
