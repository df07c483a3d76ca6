/*
 * Drives a background table loader through its announcements and checks which requests share a
 * table, when cached tables are dropped, and how listeners come and go. A test requests a table,
 * blocks on a recording listener until the loader announces that path, then inspects the table.
 * Holding the loader's wavetable lock keeps a pass from starting, which makes racy orders
 * repeatable, and marker requests tell a test that a purge has gone by. The lifetime tests use
 * loaders of their own or the shared one, because they check thread start, destruction and
 * reference counts.
 */
#include "engine/tables/SharedWavetables.h"

#include "engine/tables/AudioFormats.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// Bounds a single wait. A passing test returns as soon as the count is reached, so the full time
// is spent only when an announcement fails to come.
constexpr auto announcementTimeout = 5s;

// Records every announcement by path, without keeping the tables alive.
class RecordingListener : public SharedWavetables::Listener
{
public:
    void wavetableFinished (PyxWavetable::Ptr table) override
    {
        // The path is recorded before the hook runs, so a thread waiting for this path can wake
        // while onWavetable is still at work.
        record (table->getFile());

        // record() has released the mutex by now, so a hook may query the counts without
        // deadlocking.
        if (onWavetable)
            onWavetable (table);
    }

    void samplerTableFinished (PyxSamplerTable::Ptr table) override
    {
        record (table->getFile());
    }

    int timesAnnounced (const juce::File& file) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return (int) std::count (paths.begin(), paths.end(), file.getFullPathName());
    }

    // Waits until the file has been announced `times` times in all.
    bool waitFor (const juce::File& file, int times = 1) const
    {
        std::unique_lock<std::mutex> lock (mutex);
        // The predicate counts from the listener's construction, not from this call, so an
        // announcement that came earlier is not missed. After one announcement, waitFor (file, 2)
        // needs just one more. A timeout gives false.
        return announced.wait_for (lock, announcementTimeout, [&]
        {
            return std::count (paths.begin(), paths.end(), file.getFullPathName()) >= times;
        });
    }

    // Read on the announcing thread without the mutex. Tests therefore set it before their first
    // request, and a test that clears it does so under the loader's lock.
    std::function<void (PyxWavetable::Ptr)> onWavetable;

private:
    void record (const juce::File& file)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            paths.push_back (file.getFullPathName());
        }
        announced.notify_all();
    }

    mutable std::mutex mutex;
    mutable std::condition_variable announced;
    // One entry for each announcement, repeats included: the counts depend on the repeats.
    std::vector<juce::String> paths;
};

// A format of the test's own (".held" files that start "HELD"): a decode
// begins, says so, and goes on only once the test lets it.
class HeldDecodeFormat : public juce::AudioFormat
{
public:
    HeldDecodeFormat() : juce::AudioFormat ("Held", ".held") {}

    juce::Array<int> getPossibleSampleRates() override { return { 44100 }; }
    juce::Array<int> getPossibleBitDepths() override { return { 16 }; }
    bool canDoStereo() override { return false; }
    bool canDoMono() override { return true; }

    // On success the reader takes over the stream. On refusal the stream stays with the caller
    // unless it asked for deletion, and deleting it regardless would leave the caller a dangling
    // pointer.
    juce::AudioFormatReader* createReaderFor (juce::InputStream* in, bool deleteStreamIfOpeningFails) override
    {
        char magic[4] {};

        // A file shorter than four bytes fails the length test, so the comparison never sees a
        // partly filled buffer.
        if (in->read (magic, 4) == 4 && std::memcmp (magic, "HELD", 4) == 0)
            return new Reader (in, *this);

        if (deleteStreamIfOpeningFails)
            delete in;

        return nullptr;
    }

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

    // decoding resets itself when a wait succeeds. letGo is manual-reset, so one signal releases
    // the read that is waiting and every later one, however many blocks the decode takes.
    juce::WaitableEvent decoding, letGo { true };

private:
    struct Reader : juce::AudioFormatReader
    {
        Reader (juce::InputStream* in, HeldDecodeFormat& heldFormat)
            : juce::AudioFormatReader (in, "Held"), format (heldFormat)
        {
            // The reader describes 1000 mono samples whatever the file holds, so the four magic
            // bytes are enough to make a table that loads.
            sampleRate = 44100.0;
            bitsPerSample = 16;
            lengthInSamples = 1000;
            numChannels = 1;
        }

        bool readSamples (int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64, int numSamples) override
        {
            format.decoding.signal();
            // The wait gives up after ten seconds and the read succeeds anyway, so a test that
            // never signals still lets the loader's thread end.
            format.letGo.wait (10000);

            // A null channel pointer marks a channel the caller doesn't want. The others are
            // filled with silence from the given offset on.
            for (int channel = 0; channel < numDestChannels; ++channel)
                if (destSamples[channel] != nullptr)
                    juce::zeromem (destSamples[channel] + startOffsetInDestBuffer, sizeof (int) * (size_t) numSamples);

            return true;
        }

        HeldDecodeFormat& format;
    };
};

class SharedWavetablesTest : public ::testing::Test
{
protected:
    SharedWavetablesTest()
    {
        loader.addListener (&listener);
        saw = pyx::test::writeMonoFile (folder.getChildFile ("Saw.wav"), pyx::test::ramp (2048));
        other = pyx::test::writeMonoFile (folder.getChildFile ("Other.wav"), pyx::test::ramp (2048));
        notAudio = folder.getChildFile ("Broken.wav");
        notAudio.replaceWithText ("not audio");
    }

    // The loader is declared after the listener and is therefore destroyed before it, so the
    // listener outlives every call the loader could make.
    ~SharedWavetablesTest() override { loader.removeListener (&listener); }

    // Returns once the loader has run a whole cycle, purge included, after
    // the call: the first marker's pass begins after the call, and the second
    // marker's pass only after the purge that follows the first.
    void waitForLoaderCycle()
    {
        for (int i = 0; i < 2; ++i)
        {
            // The marker file doesn't exist, yet its request is announced as a failure. The number
            // makes each path new, because a failed table still in the cache would be served
            // without another announcement.
            const auto marker = folder.getChildFile ("marker" + juce::String (markers++) + ".wav");
            loader.getWavetable (marker, false);
            // A failed ASSERT leaves just this helper; the calling test carries on.
            ASSERT_TRUE (listener.waitFor (marker));
        }
    }

    juce::File folder = pyx::test::makeTestFolder ("shared-wavetables");
    juce::File saw, other, notAudio;
    int markers = 0;
    RecordingListener listener;
    SharedWavetables loader;
};
} // namespace

//==============================================================================
TEST_F (SharedWavetablesTest, ProcessedTablesAreSharedForTheSamePathInAnyCase)
{
    const auto first = loader.getWavetable (saw, false);
    ASSERT_TRUE (listener.waitFor (saw));
    EXPECT_TRUE (first->isLoaded());

    const auto upper = folder.getChildFile ("SAW.WAV");
    // The whole path is upper-cased here, folders included, while the file name gets a third
    // spelling. Where the file system tells case apart no such file exists, so the match has to
    // come from the cache.
    const auto mixed = juce::File (saw.getFullPathName().toUpperCase()).getParentDirectory().getChildFile ("saw.Wav");

    EXPECT_EQ (loader.getWavetable (saw, false), first);
    EXPECT_EQ (loader.getWavetable (upper, false), first);
    EXPECT_EQ (loader.getWavetable (mixed, false), first);

    // A mistaken second decode would be announced in a later pass, so a full cycle goes by before
    // the count is read.
    waitForLoaderCycle();
    EXPECT_EQ (listener.timesAnnounced (saw), 1);
}

TEST_F (SharedWavetablesTest, RequestsBeforeThePassGetTablesOfTheirOwn)
{
    PyxWavetable::Ptr first, second;
    {
        // With the pass held back, both requests are made before either table is decoded. Each
        // gets its own table, and both are announced under the same path, hence the wait for two.
        const juce::ScopedLock noPass (loader.getWavetableLock());
        first = loader.getWavetable (saw, false);
        second = loader.getWavetable (saw, false);
    }

    EXPECT_NE (first, second);
    ASSERT_TRUE (listener.waitFor (saw, 2));
    EXPECT_TRUE (first->isLoaded());
    EXPECT_TRUE (second->isLoaded());
    // Of the two tables, the first one requested is the one the cache serves afterwards.
    EXPECT_EQ (loader.getWavetable (saw, false), first);
}

TEST_F (SharedWavetablesTest, AFailedWavetableIsServedAgainWhileHeldAndDecodedAnewOncePurged)
{
    auto failed = loader.getWavetable (notAudio, false);
    ASSERT_TRUE (listener.waitFor (notAudio));
    EXPECT_FALSE (failed->isLoaded());

    EXPECT_EQ (loader.getWavetable (notAudio, false), failed);
    // The test still holds the failed table, so the purge in this cycle must leave it cached.
    waitForLoaderCycle();
    EXPECT_EQ (listener.timesAnnounced (notAudio), 1);

    // Dropping the last outside reference is what lets the next purge take the table.
    failed = nullptr;
    waitForLoaderCycle();
    loader.getWavetable (notAudio, false);
    // The second announcement proves the new decode. Comparing pointers would not, since a new
    // table may be given the freed one's address.
    EXPECT_TRUE (listener.waitFor (notAudio, 2));
}

TEST_F (SharedWavetablesTest, ATableDroppedBeforeItsPassIsStillAnnouncedThenPurged)
{
    {
        const juce::ScopedLock noPass (loader.getWavetableLock());
        // The result is discarded at once, so the loader's own reference must keep the table alive
        // until its pass.
        loader.getWavetable (saw, false);
    }

    ASSERT_TRUE (listener.waitFor (saw));
    waitForLoaderCycle();

    const auto fresh = loader.getWavetable (saw, false);
    EXPECT_TRUE (listener.waitFor (saw, 2));
    EXPECT_TRUE (fresh->isLoaded());
}

TEST_F (SharedWavetablesTest, AFailedSampleTableIsNeverServedFromTheCache)
{
    const auto sample = folder.getChildFile ("Late_C3.wav");
    const auto missing = loader.getSamplerTable (sample);
    ASSERT_TRUE (listener.waitFor (sample));
    EXPECT_FALSE (missing->isLoaded());

    pyx::test::writeMonoFile (sample, pyx::test::ramp (100));
    const auto present = loader.getSamplerTable (sample);
    // The failed table is still held, so its address can't be reused and a different pointer
    // really means a new table.
    EXPECT_NE (present, missing);
    ASSERT_TRUE (listener.waitFor (sample, 2));
    EXPECT_TRUE (present->isLoaded());
    EXPECT_EQ (loader.getSamplerTable (sample), present);
}

TEST_F (SharedWavetablesTest, AListenerRemovedDuringTheWalkIsNotCalled)
{
    // Walked last first: the remover is called before the recorder below it.
    RecordingListener removed, remover;
    // The walk goes remover, removed, listener. The hook takes out the next one in line, and the
    // walk must still reach the last exactly once. It runs for the marker tables too, when nothing
    // is left to remove.
    remover.onWavetable = [&] (PyxWavetable::Ptr) { loader.removeListener (&removed); };
    loader.addListener (&removed);
    loader.addListener (&remover);

    loader.getWavetable (saw, false);
    ASSERT_TRUE (remover.waitFor (saw));
    // The wait above can return before the remover's hook has run. The cycle makes sure the whole
    // walk is over before the counts are read.
    waitForLoaderCycle();

    EXPECT_EQ (removed.timesAnnounced (saw), 0);
    EXPECT_EQ (listener.timesAnnounced (saw), 1);
    loader.removeListener (&remover);
}

TEST_F (SharedWavetablesTest, RemovingAListenerWaitsForTheAnnouncementUnderWay)
{
    // A closing editor removes its listener from the message thread while the
    // loader may be inside that listener: removal must wait for the call.
    std::atomic<bool> entered { false }, finished { false };
    RecordingListener slow;
    slow.onWavetable = [&] (PyxWavetable::Ptr)
    {
        entered = true;
        // Keeps the loader inside the listener long enough that a removal which didn't wait would
        // return with finished still false.
        std::this_thread::sleep_for (100ms);
        finished = true;
    };
    loader.addListener (&slow);

    loader.getWavetable (saw, false);

    while (! entered)
        std::this_thread::yield();

    loader.removeListener (&slow);
    EXPECT_TRUE (finished);
}

TEST_F (SharedWavetablesTest, ATableRequestedInsideAnAnnouncementComesWithTheNextPass)
{
    PyxWavetable::Ptr requestedInside;
    listener.onWavetable = [&] (PyxWavetable::Ptr table)
    {
        // Limits the request to the announcement of saw, so the announcement of other doesn't set
        // off another one.
        if (table->getFile() == saw)
            requestedInside = loader.getWavetable (other, false);
    };

    loader.getWavetable (saw, false);
    ASSERT_TRUE (listener.waitFor (other));
    ASSERT_NE (requestedInside, nullptr);
    EXPECT_TRUE (requestedInside->isLoaded());

    // The hook captures a local of this test while the listener lives on in the fixture, so it is
    // cleared before the body ends, under the lock because the loader's thread reads it.
    const juce::ScopedLock noPass (loader.getWavetableLock());
    listener.onWavetable = nullptr;
}

// A host's restore takes the sample tables' lock to rebuild a slot: a decode
// under way, however long it takes, must not keep the restore waiting.
TEST_F (SharedWavetablesTest, NoLockIsHeldWhileATableDecodes)
{
    auto* held = new HeldDecodeFormat();
    // The format manager takes ownership, so held stays valid until clearFormats() deletes it.
    getAudioFormats().registerFormat (held, false);
    const auto file = folder.getChildFile ("slow.held");
    ASSERT_TRUE (file.replaceWithText ("HELD"));

    const auto table = loader.getSamplerTable (file);
    ASSERT_TRUE (held->decoding.wait (5000));

    std::atomic<bool> locked { false };
    // The lock is tried on a thread of its own, so a lock that is held shows up as a failed
    // expectation instead of blocking the test.
    std::thread restore ([&]
    {
        const juce::ScopedLock rebuilding (loader.getSamplerTableLock());
        locked = true;
    });

    for (auto waited = 0ms; ! locked && waited < 2s; waited += 1ms)
        std::this_thread::sleep_for (1ms);

    // Sampled before the decode is let go: afterwards the lock would come free in any case and
    // hide the failure.
    const bool lockedDuringTheDecode = locked;
    held->letGo.signal();
    restore.join();
    EXPECT_TRUE (lockedDuringTheDecode);
    EXPECT_TRUE (listener.waitFor (file));
    EXPECT_TRUE (table->isLoaded());

    // Deletes the held format, so it must come after the table has been announced. The basic
    // formats are then registered again for the tests that follow.
    getAudioFormats().clearFormats();
    getAudioFormats().registerBasicFormats();
}

//==============================================================================
TEST (SharedWavetablesLifetime, WithoutRequestsTheThreadNeverStarts)
{
    SharedWavetables loader;
    EXPECT_FALSE (loader.isThreadRunning());
}

TEST (SharedWavetablesLifetime, DestroyingTheLoaderWaitsForThePassUnderWayThenReleasesItsTables)
{
    const auto folder = pyx::test::makeTestFolder ("loader-lifetime");
    const auto file = pyx::test::writeMonoFile (folder.getChildFile ("t.wav"), pyx::test::ramp (2048));

    std::atomic<bool> entered { false }, finished { false };
    RecordingListener slow;
    slow.onWavetable = [&] (PyxWavetable::Ptr)
    {
        entered = true;
        std::this_thread::sleep_for (100ms);
        finished = true;
    };

    auto loader = std::make_unique<SharedWavetables>();
    loader->addListener (&slow);
    const auto table = loader->getWavetable (file, false);

    while (! entered)
        std::this_thread::yield();

    // The loader's thread is asleep inside the listener at this point, so the destructor has to
    // wait for it. The listener is never removed, as the loader is gone first.
    loader.reset();
    EXPECT_TRUE (finished);
    EXPECT_EQ (table->getReferenceCount(), 1);
}

TEST (SharedWavetablesLifetime, TheFirstHolderCreatesTheSharedLoaderAndTheLastFreesIt)
{
    const auto folder = pyx::test::makeTestFolder ("shared-loader");
    const auto file = pyx::test::writeMonoFile (folder.getChildFile ("t.wav"), pyx::test::ramp (2048));

    auto* first = SharedWavetables::acquireShared();
    auto* second = SharedWavetables::acquireShared();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, second);

    RecordingListener listener;
    first->addListener (&listener);
    const auto table = first->getWavetable (file, false);
    ASSERT_TRUE (listener.waitFor (file));
    first->removeListener (&listener);
    EXPECT_EQ (table->getReferenceCount(), 2); // ours and the cache's

    SharedWavetables::releaseShared();
    // One holder is left, so the cache must still have its reference.
    EXPECT_EQ (table->getReferenceCount(), 2);

    SharedWavetables::releaseShared();
    EXPECT_EQ (table->getReferenceCount(), 1);

    // A new first holder starts with an empty cache.
    auto* next = SharedWavetables::acquireShared();
    // The old table is still held here, so an unequal pointer can't be a reused address.
    EXPECT_NE (next->getWavetable (file, false), table);
    // Balances the third acquire, so no shared loader is left over for later tests.
    SharedWavetables::releaseShared();
}
