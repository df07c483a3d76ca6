/*
 * Tests how presets are loaded from files, how the current preset, last location and modified flag
 * follow, and how loads mix with host state. A request on the message thread is done within the
 * call; one from another thread is loaded on the manager's own thread and needs the message loop
 * to run. Tests of that path hold the load open through onReadExtraState, to place a second
 * request or a state read in the middle of it.
 */
#include "support/MessageLoop.h"
#include "support/TestEnvironment.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using pyx::test::PresetEvents;
using pyx::test::TestProcessor;
using pyx::test::valuesNear;
using pyx::test::writePresetFile;

namespace
{
class PluginPresetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDirectory();
        manager.addListener (&events);
    }

    void TearDown() override
    {
        manager.removeListener (&events);
        folder.deleteRecursively();
    }

    // The order of the members counts: the preset files need the folder path, the manager
    // reference needs the processor, and the files are written before SetUp runs.
    const juce::File folder = pyx::test::sharedSupportRoot().getChildFile ("preset-manager-test");
    const juce::File presetA = writePresetFile (folder.getChildFile ("A.SndPr"), 8.0f, -2.0f, 0.0f, "A");
    const juce::File presetB = writePresetFile (folder.getChildFile ("B.SndPr"), 1.0f, 3.0f, 1.0f, "B");
    // The same three values as written to the file above, for comparison after a load.
    const std::vector<float> valuesOfA { 8.0f, -2.0f, 0.0f };
    const std::vector<float> valuesOfB { 1.0f, 3.0f, 1.0f };

    TestProcessor processor;
    PluginPresetManager& manager = processor.getPresetManager();
    PresetEvents events;
};
} // namespace

TEST_F (PluginPresetManagerTest, AFolderOrAMissingFileOnlyBecomesTheLocation)
{
    for (const auto& location : { folder, folder.getChildFile ("missing.SndPr") })
    {
        SCOPED_TRACE (location.getFullPathName());
        // Set beforehand, so the check below shows that choosing a location leaves unsaved edits
        // marked.
        manager.setHasBeenModified (true);
        // Drops the change just reported, so only events of the request itself are seen.
        events = {};

        manager.setCurrentPresetFile (location);

        EXPECT_EQ (events.locations, std::vector<juce::File> { location });
        EXPECT_EQ (manager.getLastPresetLocation(), location);
        EXPECT_EQ (manager.getCurrentPresetFile(), juce::File());
        EXPECT_TRUE (manager.getHasBeenModified());
        EXPECT_TRUE (events.modifiedChanges.empty());
        EXPECT_EQ (processor.extraStateReads, 0);
    }
}

TEST_F (PluginPresetManagerTest, APresetLoadsOnceUntilItIsEdited)
{
    // A value that no right or wrong order would give, so a hook that never ran is not taken for 0
    // locations.
    size_t locationsDuringRead = 99;
    processor.onReadExtraState = [&] { locationsDuringRead = events.locations.size(); };

    manager.setCurrentPresetFile (presetA);

    EXPECT_TRUE (valuesNear (processor.realValues(), valuesOfA));
    EXPECT_EQ (processor.extra, "A");
    EXPECT_EQ (manager.getCurrentPresetFile(), presetA);
    EXPECT_EQ (events.locations, std::vector<juce::File> { presetA });
    EXPECT_EQ (locationsDuringRead, 0u) << "a preset load announces its location after the read";
    EXPECT_TRUE (events.modifiedChanges.empty());

    // Skipped because the file is already current and not modified; either one alone would not be
    // enough.
    manager.setCurrentPresetFile (presetA);
    EXPECT_EQ (processor.extraStateReads, 1) << "the same unedited file does nothing";
    EXPECT_EQ (events.locations.size(), 1u);

    // Moves the values away from the preset, so the reload can be seen in them as well as in the
    // read count.
    processor.setRealValues (5.0f, 0.0f, 1.0f);
    manager.setHasBeenModified (true);
    manager.setCurrentPresetFile (presetA);

    EXPECT_EQ (processor.extraStateReads, 2) << "after an edit the file is loaded again";
    EXPECT_TRUE (valuesNear (processor.realValues(), valuesOfA));
    EXPECT_FALSE (manager.getHasBeenModified());
    // The true comes from the edit and the false from the reload. The first load reported nothing,
    // since the flag was already false.
    EXPECT_EQ (events.modifiedChanges, (std::vector<bool> { true, false }));
}

// On a file system that tells letter case apart, these are two presets.
TEST_F (PluginPresetManagerTest, PathsDifferingOnlyInCaseNameTwoPresets)
{
    const auto otherCase = writePresetFile (folder.getChildFile ("a.SndPr"), 1.0f, 1.0f, 1.0f);
    manager.setCurrentPresetFile (presetA);
    manager.setCurrentPresetFile (otherCase);

    EXPECT_EQ (processor.extraStateReads, 2);
    EXPECT_EQ (manager.getCurrentPresetFile(), otherCase);
}

TEST_F (PluginPresetManagerTest, ABrokenPresetFileChangesNothing)
{
    // The third case has a complete root tag and readable parameters, so it is refused only if the
    // whole document is parsed before anything is applied.
    const std::vector<std::pair<const char*, const char*>> cases {
        { "no XML", "this is no preset" },
        { "cut off in the root tag", "<PYX2 extra=\"broken\" PresetFi" },
        { "cut off in the body", "<PYX2 extra=\"broken\"><pluginParameters gain=\"1\"/>" },
        { "empty", "" },
    };

    manager.setCurrentPresetFile (presetA);
    processor.setRealValues (5.0f, 1.0f, 1.0f);
    manager.setHasBeenModified (true);
    // Read back from the processor and not written as literals, so the comparison below can be
    // exact.
    const auto edited = processor.realValues();
    events = {};

    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        // The same name serves every case. It never becomes the current preset, so no request is
        // skipped as a repeat.
        const auto broken = folder.getChildFile ("Broken.SndPr");
        ASSERT_TRUE (broken.replaceWithText (text));

        manager.setCurrentPresetFile (broken);

        EXPECT_EQ (processor.realValues(), edited);
        EXPECT_EQ (processor.extra, "A");
        EXPECT_EQ (manager.getCurrentPresetFile(), presetA);
        EXPECT_EQ (manager.getLastPresetLocation(), presetA);
        EXPECT_TRUE (manager.getHasBeenModified()) << "the unsaved edits are not marked clean";
        EXPECT_TRUE (events.locations.empty());
        EXPECT_TRUE (events.modifiedChanges.empty());
    }
}

TEST_F (PluginPresetManagerTest, AnEditReportedWhileLoadingIsIgnored)
{
    // While the processor says it is loading, parameter changes come from the preset and not from
    // the user.
    processor.loading = true;
    manager.setHasBeenModified (true);
    processor.loading = false;

    EXPECT_FALSE (manager.getHasBeenModified());
    EXPECT_TRUE (events.modifiedChanges.empty());
}

TEST_F (PluginPresetManagerTest, ARequestFromAnotherThreadLoadsOnTheManagersThreadUnderTheMessageLock)
{
    bool onManagerThreadWithLock = false;
    processor.onReadExtraState = [&]
    {
        // Both must hold: the load runs on the manager, which is itself a thread, and has the
        // message lock while it reads.
        onManagerThreadWithLock = juce::Thread::getCurrentThread() == &manager
                                  && juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
    };

    // The join returns although nothing is loaded yet, so the request does not wait for its load.
    std::thread ([&] { manager.setCurrentPresetFile (presetA); }).join();
    EXPECT_EQ (processor.extraStateReads, 0) << "the load waits for the message thread";

    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return manager.getCurrentPresetFile() == presetA; }));
    EXPECT_TRUE (onManagerThreadWithLock);
    EXPECT_TRUE (valuesNear (processor.realValues(), valuesOfA));
    EXPECT_EQ (events.locations, std::vector<juce::File> { presetA });
    // Waiting for the end here makes the next request start the thread anew instead of joining a
    // running one.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! manager.isThreadRunning(); })) << "the thread ends after the load";

    std::thread ([&] { manager.setCurrentPresetFile (presetB); }).join();
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return manager.getCurrentPresetFile() == presetB; })) << "and starts again";
}

TEST_F (PluginPresetManagerTest, ARequestMadeWhileTheThreadLoadsIsLoadedBeforeTheThreadEnds)
{
    juce::WaitableEvent firstLoadEntered, requestMade;
    bool firstLoad = true;
    processor.onReadExtraState = [&]
    {
        // Only the first load stops here; the second, for B, must pass or it would wait for a
        // signal already used up.
        if (std::exchange (firstLoad, false))
        {
            firstLoadEntered.signal();
            // Keeps the load of A open until B has been asked for. The time limit makes a missed
            // signal end in a failed check and not in a hang.
            requestMade.wait (5000);
        }
    };

    std::thread requester ([&]
    {
        manager.setCurrentPresetFile (presetA);
        firstLoadEntered.wait (5000);
        manager.setCurrentPresetFile (presetB);
        requestMade.signal();
    });

    // Kept in a variable and asserted after the join, because a failed ASSERT returns at once and
    // destroying an unjoined std::thread ends the process.
    const auto loadedB = pyx::test::runMessageLoopUntil ([&] { return processor.extraStateReads == 2; });
    requester.join();

    ASSERT_TRUE (loadedB);
    EXPECT_EQ (processor.extra, "B");
    EXPECT_TRUE (valuesNear (processor.realValues(), valuesOfB));
    EXPECT_EQ (manager.getCurrentPresetFile(), presetB);
    // Both loads are announced in the order of the requests, so B does not replace the load of A
    // already under way.
    EXPECT_EQ (events.locations, (std::vector<juce::File> { presetA, presetB }));
}

TEST (PluginPresetManager, DestroyingTheOwnerWhileALoadWaitsEndsTheThreadWithoutLoading)
{
    const auto preset = writePresetFile (pyx::test::sharedSupportRoot().getChildFile ("waiting.SndPr"), 8.0f, 0.0f, 1.0f);
    // Outside the block, because the hook holds a reference to it until the processor is gone.
    int reads = 0;

    {
        TestProcessor processor;
        processor.onReadExtraState = [&] { ++reads; };
        // The message loop never runs in this test, so the load is still waiting when the block
        // destroys the processor.
        std::thread ([&] { processor.getPresetManager().setCurrentPresetFile (preset); }).join();
    }

    EXPECT_EQ (reads, 0);
    preset.deleteFile();
}

namespace
{
// The blob a host keeps for a sound with B's values that came from location.
juce::MemoryBlock restoredState (const juce::String& location, bool modified = false)
{
    // The extra text "restored" is in none of the preset files, so finding it later shows that the
    // values came from this blob and not from a file.
    juce::XmlElement root ("PYX2");
    root.setAttribute ("extra", "restored");
    root.setAttribute ("PresetFile", location);
    root.setAttribute ("HasBeenModified", modified ? 1 : 0);
    auto* values = root.createNewChildElement ("pluginParameters");
    values->setAttribute ("gain", 1.0);
    values->setAttribute ("mode", 3.0);
    values->setAttribute ("enabled", 1.0);

    juce::MemoryBlock blob;
    // Wraps the XML in the binary form that JUCE processors use for host state.
    juce::AudioProcessor::copyXmlToBinary (root, blob);
    return blob;
}
} // namespace

// A new instance asks for its start sound from the host's thread, so the
// load waits for the message thread; the host restores its project at once,
// on its own thread or on the message thread. The project stays, whichever
// comes first.
TEST (PluginPresetManager, AHostRestoreRightAfterAStartSoundRequestIsWhatStays)
{
    const auto folder = pyx::test::sharedSupportRoot().getChildFile ("restore-over-start-sound");
    const auto startSound = writePresetFile (folder.getChildFile ("Start.preset"), 8.0f, -2.0f, 0.0f, "start");
    const auto project = writePresetFile (folder.getChildFile ("Project.preset"), 1.0f, 3.0f, 1.0f);
    const auto blob = restoredState (project.getFullPathName());

    // The outcome hangs on the timing of threads, so it is tried many times: even attempts restore
    // on the host's thread, odd ones on the message thread.
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        const auto restoreOnHostThread = attempt % 2 == 0;
        SCOPED_TRACE ((restoreOnHostThread ? "host thread, attempt " : "message thread, attempt ") + juce::String (attempt));
        // A new processor each time, so every attempt begins with no preset and the manager's
        // thread not running.
        TestProcessor processor;
        auto& manager = processor.getPresetManager();
        std::atomic<bool> hostDone { false };

        std::thread host ([&]
        {
            manager.setCurrentPresetFile (startSound);

            if (restoreOnHostThread)
                processor.setStateInformation (blob.getData(), (int) blob.getSize());

            hostDone = true;
        });

        // Running the loop while the host works lets the waiting load go ahead before, during or
        // after the restore.
        if (restoreOnHostThread)
            ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return hostDone.load(); }));

        host.join();

        // The loop has not run since the request, so here the restore comes while the start sound
        // is still waiting.
        if (! restoreOnHostThread)
            processor.setStateInformation (blob.getData(), (int) blob.getSize());

        // Only when the thread has ended can no late load overwrite the restored state, so nothing
        // is checked before.
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! manager.isThreadRunning(); }));
        EXPECT_EQ (processor.extra, "restored");
        EXPECT_TRUE (valuesNear (processor.realValues(), { 1.0f, 3.0f, 1.0f }));
        EXPECT_EQ (manager.getCurrentPresetFile(), project);
        EXPECT_EQ (manager.getLastPresetLocation(), project);
    }

    folder.deleteRecursively();
}

// A host may ask for the state on its own thread while the start sound loads
// on the manager's thread: it gets the whole sound, never part of each.
TEST_F (PluginPresetManagerTest, TheStateWrittenDuringALoadIsTheLoadedSound)
{
    juce::WaitableEvent loadReading, loadMayGoOn;
    processor.onReadExtraState = [&]
    {
        // Tells the host thread that the load is in the middle of its read, then holds it there.
        loadReading.signal();
        loadMayGoOn.wait (5000);
    };

    // Not atomic, but read only after the threads that write it have been joined.
    juce::MemoryBlock written;
    std::atomic<bool> hostDone { false }, writtenDuringTheLoad { false };

    std::thread host ([&]
    {
        manager.setCurrentPresetFile (presetB);
        loadReading.wait (5000);

        juce::WaitableEvent writtenNow;
        // Needs a thread of its own, since getStateInformation is expected to block until the load
        // is released below.
        std::thread writer ([&] { processor.getStateInformation (written); writtenNow.signal(); });
        // wait returns false when the time runs out, so false is the right result: the state was
        // not written while the load was held.
        writtenDuringTheLoad = writtenNow.wait (200); // the writer waits for the load
        loadMayGoOn.signal();
        writer.join();
        hostDone = true;
    });

    // The load needs the message lock, so this thread runs the loop instead of joining straight
    // away.
    const auto done = pyx::test::runMessageLoopUntil ([&] { return hostDone.load(); });
    host.join();
    ASSERT_TRUE (done);

    EXPECT_FALSE (writtenDuringTheLoad.load());
    // A second processor that never loaded B, so what it shows can come only from the written
    // state.
    TestProcessor reader;
    reader.setStateInformation (written.getData(), (int) written.getSize());
    EXPECT_EQ (reader.extra, "B");
    EXPECT_TRUE (valuesNear (reader.realValues(), valuesOfB));
}

// What a restore sets as the current preset, which the preset bar names and
// Save writes over: the restored file when it exists; a preset file this
// machine lacks stays named, marked modified, so Save asks for a name; a
// folder leaves none.
TEST_F (PluginPresetManagerTest, ARestoredLocationBecomesTheCurrentPreset)
{
    manager.setPresetFileExtension (".SndPr");
    // Never written, so the path has a preset's extension but no file behind it.
    const auto missing = folder.getChildFile ("Gone.SndPr");

    const struct
    {
        juce::File location;
        juce::File current;
        bool modified;
    } cases[] = {
        { presetB, presetB, false },
        { missing, missing, true },
        { folder, {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.location.getFullPathName());
        // Gives each case the same start, a current preset other than the expected one and no
        // modified mark left by the case before.
        manager.setCurrentPresetFile (presetA);
        ASSERT_EQ (manager.getCurrentPresetFile(), presetA);
        // Removes the location announced by the load of A, so the restore must announce exactly
        // one.
        events.locations.clear();

        const auto blob = restoredState (c.location.getFullPathName());
        processor.setStateInformation (blob.getData(), (int) blob.getSize());

        EXPECT_EQ (manager.getCurrentPresetFile(), c.current);
        EXPECT_EQ (manager.getLastPresetLocation(), c.location);
        EXPECT_EQ (manager.getHasBeenModified(), c.modified);
        EXPECT_EQ (events.locations, std::vector<juce::File> { c.location });
        // Loading presetB from its file would have left "B" here.
        EXPECT_EQ (processor.extra, "restored") << "the restore loads nothing from the file";
    }
}
