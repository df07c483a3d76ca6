#pragma once

#include "engine/tables/PyxWavetable.h"
#include "samples/tables/PyxSamplerTable.h"

// The one table loader of a loaded deliverable, shared by every synthesizer
// instance in the process. Its thread "wavetables" decodes requested
// wavetables and sample tables in the background and announces each one to
// the listeners; decoded tables stay cached, keyed by file, for as long as
// anyone besides the cache holds them.
class SharedWavetables : public juce::Thread
{
public:
    // Told on the loader thread of every table the loader processes, loaded or
    // failed (the table says which), for requests of any instance: a listener
    // compares the table with those it waits for. The call runs while the
    // loader holds the lock of that table kind.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void samplerTableFinished (PyxSamplerTable::Ptr table) = 0;
        virtual void wavetableFinished (PyxWavetable::Ptr table) = 0;
    };

    SharedWavetables();
    // Waits for a pass under way to end, then releases every table it holds.
    ~SharedWavetables() override;

    // The cached wavetable of the file (the same path in any case), which may
    // have failed; otherwise a new table that fills in once the loader has
    // decoded it. Waits while a wavetable is announced.
    PyxWavetable::Ptr getWavetable (const juce::File& file, bool is3D);
    // The cached sample table that loaded from the file (any case), otherwise
    // a new one that fills in later. Waits while a sample table is announced.
    PyxSamplerTable::Ptr getSamplerTable (const juce::File& file);

    // The listener list changes only between announcements, so a listener
    // that has been removed is never called again.
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // Held by the loader while it takes the queue of its kind and while it
    // announces each table, never while it decodes one. A caller that holds
    // one keeps every announcement of that kind, and the start of a pass,
    // from running meanwhile; a table being decoded may report loaded before
    // its announcement. It may request tables while holding it.
    const juce::CriticalSection& getWavetableLock() const noexcept { return wavetables.lock; }
    const juce::CriticalSection& getSamplerTableLock() const noexcept { return samplerTables.lock; }

    // The process's loader: the first holder creates it and each call counts
    // one more holder. Each acquireShared is matched by one releaseShared; the
    // last release deletes the loader.
    static SharedWavetables* acquireShared();
    static void releaseShared();

private:
    // The requests of one table kind and the tables processed so far.
    template <typename Table>
    struct Shelf
    {
        juce::CriticalSection lock;
        juce::ReferenceCountedArray<Table> loaded; // the cache, in order of processing
        juce::ReferenceCountedArray<Table> queue;  // waiting, in order of request
    };

    template <typename Table>
    using Announcement = void (Listener::*) (typename Table::Ptr);

    void run() override;

    template <typename Table, typename... Args>
    typename Table::Ptr request (Shelf<Table>& shelf, const juce::File& file, Args... args);
    template <typename Table>
    void processQueue (Shelf<Table>& shelf, Announcement<Table> announce);
    template <typename Table>
    void announceToListeners (Table* table, Announcement<Table> announce);
    template <typename Table>
    static void purge (Shelf<Table>& shelf);

    void wakeLoader();

    juce::Array<Listener*> listeners; // not owned
    Shelf<PyxWavetable> wavetables;
    Shelf<PyxSamplerTable> samplerTables;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedWavetables)
};
