#include "engine/voice/PyxSynth.h"

#include "core/parameters/BoolParameter.h"
#include "core/plugin/Folders.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/PyxAudioProcessor.h"
#include "engine/oscillators/WavetableVoiceOsc.h"
#include "support/MessageLoop.h"
#include "support/TestAudioFiles.h"
#include "support/TestSynthVoice.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <thread>
#include <vector>

namespace
{
juce::File sharedData()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
}

// One cycle of a rising saw.
std::vector<float> sawCycle (int length = 2048)
{
    std::vector<float> cycle ((size_t) length);

    for (int i = 0; i < length; ++i)
        cycle[(size_t) i] = 2.0f * (float) i / (float) length - 1.0f;

    return cycle;
}

juce::File writeTable (const juce::File& file, int length = 2048)
{
    file.getParentDirectory().createDirectory();
    return pyx::test::writeMonoFile (file, sawCycle (length));
}

bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (1);
    }

    return true;
}

PyxWavetable::Ptr installedTable (PyxSynth& synth, int index)
{
    auto& data = synth.oscData[(size_t) index];
    const juce::ScopedLock sl (data.lock);
    return data.wavetable;
}

PyxWavetable::Ptr installedSubTable (PyxSynth& synth, int index)
{
    auto& data = synth.oscData[(size_t) index];
    const juce::ScopedLock sl (data.lock);
    return data.subTable;
}

bool isInstalled (PyxSynth& synth, int index, const juce::File& file)
{
    const auto table = installedTable (synth, index);
    return table != nullptr && table->isLoaded() && table->getFile() == file;
}

class RecordingListener : public PyxSynth::Listener
{
public:
    void oscillatorFileChanged (int index, const juce::String& path, bool builtInPlace) override
    {
        calls.add (juce::String (index) + ":" + path + (builtInPlace ? ":built" : ""));
    }

    void multiSampleChanged() override {}

    void oscillatorFileFailed (int index, const juce::String& path) override
    {
        calls.add ("failed " + juce::String (index) + ":" + path);
    }

    juce::StringArray calls;
};

// Hears every table the loader announces, before the synthesiser does.
class AnnouncedTables : public SharedWavetables::Listener
{
public:
    explicit AnnouncedTables (SharedWavetables& l) : loader (l) { loader.addListener (this); }
    ~AnnouncedTables() override { loader.removeListener (this); }

    void samplerTableFinished (PyxSamplerTable::Ptr) override {}
    void wavetableFinished (PyxWavetable::Ptr table) override
    {
        const juce::ScopedLock sl (lock);
        files.add (table->getFile());
    }

    // Waits for file's announcement, then for the loader's pass to end, so
    // that every listener has heard it.
    bool waitForPassWith (const juce::File& file)
    {
        const auto announced = waitUntil ([&]
        {
            const juce::ScopedLock sl (lock);
            return files.contains (file);
        });

        const juce::ScopedLock passOver (loader.getWavetableLock());
        return announced;
    }

private:
    SharedWavetables& loader;
    juce::CriticalSection lock;
    juce::Array<juce::File> files;
};

class PyxSynthTables : public ::testing::Test
{
protected:
    PyxSynthTables()
    {
        synth.onModified = [this] { ++modifiedCalls; };
        synth.addListenerWithInitialPaths (&listener);
        listener.calls.clear();
    }

    ~PyxSynthTables() override { synth.removeListener (&listener); }

    const juce::File folder = pyx::test::makeTestFolder ("synth-tables");
    PyxSynth synth;
    RecordingListener listener;
    int modifiedCalls = 0;
};
} // namespace

TEST (PyxSynthTablePaths, StoredPathsResolveToFiles)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const struct
    {
        const char* path;
        juce::File expected;
    } cases[] = {
        { "/tables/Saw.wav", juce::File ("/tables/Saw.wav") },
        { "~/Tables/Saw.wav", home.getChildFile ("Tables/Saw.wav") },
        { "Waves/Factory/Main Osc/Saw.wav", sharedData().getChildFile ("Waves/Factory/Main Osc/Saw.wav") },
        { "Waves\\Factory\\Main Osc\\Saw.wav", sharedData().getChildFile ("Waves/Factory/Main Osc/Saw.wav") },
        { "", juce::File() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PyxSynth::resolveTablePath (c.path), c.expected) << c.path;

    EXPECT_EQ (PyxSynth::getDefaultWavetableFile(),
               sharedData().getChildFile ("Waves/Factory/Main Osc/Analog/- Saw -.wav"));
}

TEST_F (PyxSynthTables, ATableIsRecordedAnnouncedAndInstalledOnceLoaded)
{
    const auto file = writeTable (folder.getChildFile ("Saw.wav"));
    const auto path = file.getFullPathName();

    synth.setWavetable (1, path);

    EXPECT_EQ (synth.mainOscFiles[1], path);
    EXPECT_EQ (listener.calls, juce::StringArray ("1:" + path));
    EXPECT_EQ (modifiedCalls, 1);
    ASSERT_NE (synth.pendingMainTables[1], nullptr);
    ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, 1, file); }));
    EXPECT_EQ (installedTable (synth, 1), synth.pendingMainTables[1]);
    EXPECT_FALSE (synth.pendingMainTables[1]->isThreeD());

    // The same file again, in another case, changes nothing.
    synth.setWavetable (1, path.toUpperCase());
    EXPECT_EQ (listener.calls.size(), 1);
    EXPECT_EQ (modifiedCalls, 1);
    EXPECT_EQ (synth.mainOscFiles[1], path);

    // A relative path with backslashes names the same file.
    const auto relative = file.getRelativePathFrom (sharedData()).replaceCharacter ('/', '\\');
    synth.setWavetable (1, relative);
    EXPECT_EQ (modifiedCalls, 1);
}

TEST_F (PyxSynthTables, ATableFromTheCacheIsInstalledAtOnce)
{
    const auto file = writeTable (folder.getChildFile ("Saw.wav"));
    synth.setWavetable (0, file.getFullPathName());
    ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, 0, file); }));

    // The loader's lock keeps its thread out: only the setter can install.
    const juce::ScopedLock loaderOut (synth.sharedWavetables->getWavetableLock());
    synth.setWavetable (2, file.getFullPathName());
    EXPECT_TRUE (isInstalled (synth, 2, file));
    EXPECT_EQ (installedTable (synth, 2), installedTable (synth, 0));
}

TEST_F (PyxSynthTables, AMissingFileIsRecordedAndLeavesTheOscillatorWithoutATable)
{
    const auto file = writeTable (folder.getChildFile ("Saw.wav"));
    synth.setWavetable (0, file.getFullPathName());
    ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, 0, file); }));

    for (const auto& missing : { folder.getChildFile ("Missing.wav"), folder })
    {
        synth.setWavetable (0, missing.getFullPathName());
        EXPECT_EQ (synth.mainOscFiles[0], missing.getFullPathName());
        EXPECT_EQ (synth.pendingMainTables[0], nullptr);
        EXPECT_EQ (installedTable (synth, 0), nullptr);
    }

    EXPECT_EQ (listener.calls.size(), 3);
    EXPECT_EQ (modifiedCalls, 3);
}

// The oscillator plays on, and its record (what a saved sound names) goes
// back to the table it plays; the listeners hear of the failure.
TEST_F (PyxSynthTables, AFileThatFailsToLoadKeepsThePreviousTablePlayingAndRecorded)
{
    const auto good = writeTable (folder.getChildFile ("Saw.wav"));
    const auto bad = folder.getChildFile ("Notes.wav");
    bad.replaceWithText ("not audio");

    AnnouncedTables announced (*synth.sharedWavetables.loader);
    synth.setWavetable (0, good.getFullPathName());
    ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, 0, good); }));
    listener.calls.clear();

    synth.setWavetable (0, bad.getFullPathName());
    ASSERT_TRUE (announced.waitForPassWith (bad));
    EXPECT_TRUE (isInstalled (synth, 0, good));
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return listener.calls.size() == 3; }));
    EXPECT_EQ (listener.calls.joinIntoString (" | "), "0:" + bad.getFullPathName() + " | 0:" + good.getFullPathName()
                                                          + " | failed 0:" + bad.getFullPathName());
    EXPECT_EQ (synth.mainOscFiles[0], good.getFullPathName());
    EXPECT_EQ (synth.pendingMainTables[0], installedTable (synth, 0));

    // Asked for again, from the cache or decoded anew: still the saw.
    listener.calls.clear();
    synth.setWavetable (0, bad.getFullPathName());
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return listener.calls.contains ("failed 0:" + bad.getFullPathName()); }));
    EXPECT_EQ (synth.mainOscFiles[0], good.getFullPathName());
    EXPECT_TRUE (isInstalled (synth, 0, good));
}

TEST_F (PyxSynthTables, ATableFinishingAfterAnotherWasChosenIsNotInstalled)
{
    const auto first = writeTable (folder.getChildFile ("First.wav"));
    const auto second = writeTable (folder.getChildFile ("Second.wav"));
    AnnouncedTables announced (*synth.sharedWavetables.loader);
    {
        // Both requests wait in the loader's queue.
        const juce::ScopedLock loaderOut (synth.sharedWavetables->getWavetableLock());
        synth.setWavetable (0, first.getFullPathName());
        synth.setWavetable (0, second.getFullPathName());
    }

    ASSERT_TRUE (announced.waitForPassWith (first));
    ASSERT_TRUE (announced.waitForPassWith (second));
    EXPECT_TRUE (isInstalled (synth, 0, second));
}

TEST_F (PyxSynthTables, TablesSetFromTwoThreadsEndOnTheLastOneRequested)
{
    synth.removeListener (&listener);
    synth.onModified = nullptr;

    const auto a = writeTable (folder.getChildFile ("A.wav"));
    const auto b = writeTable (folder.getChildFile ("B.wav"));
    const auto missing = folder.getChildFile ("Missing.wav");

    // The host restores a state on its own thread while the editor chooses.
    const auto chooseInTurn = [&] (const juce::File& table)
    {
        for (int i = 0; i < 200; ++i)
            synth.setWavetable (1, (i % 2 == 0 ? table : missing).getFullPathName());
    };

    std::thread host (chooseInTurn, a);
    chooseInTurn (b);
    host.join();

    const auto settled = [&]
    {
        const juce::ScopedLock sl (synth.sharedWavetables->getWavetableLock());
        return installedTable (synth, 1) == synth.pendingMainTables[1];
    };

    EXPECT_EQ (synth.mainOscFiles[1], missing.getFullPathName());
    EXPECT_TRUE (settled());
    EXPECT_EQ (installedTable (synth, 1), nullptr);

    synth.setWavetable (1, a.getFullPathName());
    EXPECT_TRUE (waitUntil ([&] { return settled() && isInstalled (synth, 1, a); }));
}

TEST_F (PyxSynthTables, HdVariantsFollowTheSetting)
{
    const auto plain = writeTable (folder.getChildFile ("Saw.wav"));
    const auto hd = writeTable (folder.getChildFile ("HD/Saw.wav"), 16384);

    synth.hdTables = true;
    synth.setWavetable (0, plain.getFullPathName());
    EXPECT_EQ (synth.mainOscFiles[0], hd.getFullPathName());
    ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, 0, hd); }));
    EXPECT_EQ (installedTable (synth, 0)->getFrameSize(), 16384);

    synth.hdTables = false;
    synth.reloadWavetablesForHd();
    EXPECT_EQ (synth.mainOscFiles[0], plain.getFullPathName());
    EXPECT_EQ (synth.mainOscFiles[1], PyxSynth::getDefaultWavetableFile().getFullPathName());
    ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, 0, plain); }));

    synth.hdTables = true;
    synth.reloadWavetablesForHd();
    EXPECT_EQ (synth.mainOscFiles[0], hd.getFullPathName());

    // An HD folder without the file: the HD path is kept, with no table.
    const auto lonely = writeTable (folder.getChildFile ("Other/Square.wav"));
    folder.getChildFile ("Other/HD").createDirectory();
    synth.setWavetable (2, lonely.getFullPathName());
    EXPECT_EQ (synth.mainOscFiles[2], folder.getChildFile ("Other/HD/Square.wav").getFullPathName());
    EXPECT_EQ (installedTable (synth, 2), nullptr);

    // Sub oscillators always play the plain file.
    synth.setSubOscTable (0, plain.getFullPathName());
    EXPECT_EQ (synth.subOscFiles[0], plain.getFullPathName());
    ASSERT_TRUE (waitUntil ([&] { const auto t = installedSubTable (synth, 0); return t != nullptr && t->getFile() == plain; }));
}

TEST_F (PyxSynthTables, ATableIsThreeDWhenItsFolderPathSaysSo)
{
    const struct
    {
        const char* name;
        bool is3D;
    } cases[] = {
        { "3D Morph/Sweep.wav", true },
        { "3D Morph/HD/Sweep.wav", true },
        { "Plain/My 3D Sweep.wav", false },
        { "3d lower/Sweep.wav", false },
    };

    for (const auto& c : cases)
    {
        const auto file = writeTable (folder.getChildFile (c.name));
        synth.setWavetable (0, file.getFullPathName());
        ASSERT_NE (synth.pendingMainTables[0], nullptr) << c.name;
        EXPECT_EQ (synth.pendingMainTables[0]->isThreeD(), c.is3D) << c.name;
    }

    // Sub tables never are.
    synth.setSubOscTable (0, writeTable (folder.getChildFile ("3D Subs/Square.wav")).getFullPathName());
    ASSERT_NE (synth.pendingSubTables[0], nullptr);
    EXPECT_FALSE (synth.pendingSubTables[0]->isThreeD());
}

// The factory's "3D Morph" tables moved into "3D Wavetables": a sound that
// names the old place, relative or absolute, still plays its table, from
// the new place; a table still at the old place (an earlier install) plays
// from there, and a table at neither keeps the path the sound names.
TEST_F (PyxSynthTables, AFactoryTableNamedAtItsOldPlacePlaysFromItsNewOne)
{
    const auto mainOsc = sharedData().getChildFile ("Waves/Factory/Main Osc");
    const auto moved = writeTable (mainOsc.getChildFile ("3D Wavetables/PWM.wav"));
    const auto stayed = writeTable (mainOsc.getChildFile ("3D Morph/Kept.wav"));

    const struct
    {
        juce::String stored;
        juce::File plays;
    } cases[] = {
        { "Waves/Factory/Main Osc/3D Morph/PWM.wav", moved },
        { mainOsc.getChildFile ("3D Morph/PWM.wav").getFullPathName(), moved },
        { "Waves/Factory/Main Osc/3D Morph/Kept.wav", stayed },
    };

    for (const auto& c : cases)
    {
        synth.setWavetable (0, PyxSynth::getDefaultWavetableFile().getFullPathName());
        synth.setWavetable (0, c.stored);
        EXPECT_EQ (synth.mainOscFiles[0], c.plays.getFullPathName()) << c.stored;
        ASSERT_NE (synth.pendingMainTables[0], nullptr) << c.stored;
        EXPECT_TRUE (synth.pendingMainTables[0]->isThreeD()) << c.stored;
        EXPECT_TRUE (waitUntil ([&] { return isInstalled (synth, 0, c.plays); })) << c.stored;
    }

    synth.setWavetable (1, "Waves/Factory/Main Osc/3D Morph/Gone.wav");
    EXPECT_EQ (synth.mainOscFiles[1], mainOsc.getChildFile ("3D Morph/Gone.wav").getFullPathName());
    EXPECT_EQ (synth.pendingMainTables[1], nullptr);

    moved.deleteFile();
    stayed.deleteFile();
}

TEST_F (PyxSynthTables, SubTablesAreRecordedWithoutTellingListeners)
{
    const auto file = writeTable (folder.getChildFile ("Square.wav"));

    synth.setSubOscTable (2, file.getFullPathName());
    EXPECT_EQ (synth.subOscFiles[2], file.getFullPathName());
    EXPECT_TRUE (listener.calls.isEmpty());
    EXPECT_EQ (modifiedCalls, 1);
    ASSERT_TRUE (waitUntil ([&] { return installedSubTable (synth, 2) == synth.pendingSubTables[2]; }));

    synth.setSubOscTable (2, file.getFullPathName());
    EXPECT_EQ (modifiedCalls, 1);
}

TEST_F (PyxSynthTables, AFinishedTableReachesTheActiveVoicesOnly)
{
    // A recording voice with one oscillator state per main oscillator.
    class TableVoice : public pyx::test::TestSynthVoice
    {
    public:
        using TestSynthVoice::TestSynthVoice;
        WavetableVoiceOsc* getWavetableOsc (int index) noexcept override { return &oscs[(size_t) index]; }

        std::array<WavetableVoiceOsc, 3> oscs { WavetableVoiceOsc ({}, nullptr), WavetableVoiceOsc ({}, nullptr),
                                                 WavetableVoiceOsc ({}, nullptr) };
    };

    auto* playing = new TableVoice (synth);
    auto* idle = new TableVoice (synth);
    synth.addVoice (playing);
    synth.addVoice (idle);
    synth.noteOn (1, 60, 1.0f);
    ASSERT_TRUE (playing->isVoiceActive());

    const auto file = writeTable (folder.getChildFile ("Saw.wav"));
    synth.setWavetable (1, file.getFullPathName());
    // The oscillator's table is installed first, then the active voices'.
    const auto playingTable = [&] (int index)
    {
        const juce::ScopedLock sl (playing->oscs[(size_t) index].lock);
        return playing->oscs[(size_t) index].table;
    };
    ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, 1, file) && playingTable (1) != nullptr; }));

    EXPECT_EQ (playingTable (1), installedTable (synth, 1));
    EXPECT_EQ (playingTable (0), nullptr);
    EXPECT_EQ (idle->oscs[1].table, nullptr);
}

TEST (PyxSynthDefaultTables, EveryMainOscillatorStartsOnTheFactorySaw)
{
    const auto saw = PyxSynth::getDefaultWavetableFile();
    const auto generated = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves/Factory/Main Osc/Analog/- Saw -.wav");
    saw.getParentDirectory().createDirectory();
    ASSERT_TRUE (generated.copyFileTo (saw));

    {
        PyxSynth synth;
        PyxSynth second;
        EXPECT_EQ (synth.sharedWavetables.loader, second.sharedWavetables.loader) << "one loader per process";

        for (int i = 0; i < PyxSynth::numMainOscillators; ++i)
        {
            EXPECT_EQ (synth.mainOscFiles[i], saw.getFullPathName());
            ASSERT_TRUE (waitUntil ([&] { return isInstalled (synth, i, saw); })) << i;
            EXPECT_EQ (installedTable (synth, i)->getFrameSize(), 2048);
        }
    }

    saw.deleteFile();
}

TEST (PyxSynthDefaultTables, ResettingAnOscillatorRestoresItsTableAndParametersButTheFilterBypass)
{
    PyxAudioProcessor processor;
    auto& synth = processor.synth;
    auto& osc = processor.mainOscParameters[1];
    const auto table = writeTable (pyx::test::makeTestFolder ("reset").getChildFile ("Square.wav"));

    synth.setWavetable (1, table.getFullPathName());
    osc.mixer.filter->setValueNotifyingHost (0.9f);
    osc.mixer.filterBypass->setValueNotifyingHost (1.0f);
    osc.morph->setValueNotifyingHost (0.7f);
    osc.morphVelocity->setValueNotifyingHost (0.1f);

    synth.loadDefaultWavetable (1);

    EXPECT_EQ (synth.mainOscFiles[1], PyxSynth::getDefaultWavetableFile().getFullPathName());
    EXPECT_EQ (osc.mixer.filter->getValue(), osc.mixer.filter->getDefaultValue());
    EXPECT_EQ (osc.morph->getValue(), osc.morph->getDefaultValue());
    EXPECT_EQ (osc.morphVelocity->getValue(), osc.morphVelocity->getDefaultValue());
    EXPECT_EQ (osc.mixer.filterBypass->getValue(), 1.0f) << "the filter bypass stays";
}

TEST_F (PyxSynthTables, ImportingCopiesTheTableIntoTheUserFolderAndSwitchesToTheCopy)
{
    const auto file = writeTable (folder.getChildFile ("Mine.wav"));
    const auto imported = sharedData().getChildFile ("Waves/User/Main Osc/Imported");
    imported.deleteRecursively();

    synth.setWavetable (2, file.getFullPathName());
    EXPECT_FALSE (synth.importOscFileToUserFolder (2)) << "the Imported folder is not created";
    EXPECT_EQ (synth.mainOscFiles[2], file.getFullPathName());

    imported.createDirectory();
    ASSERT_TRUE (synth.importOscFileToUserFolder (2));
    const auto copy = imported.getChildFile ("Mine.wav");
    EXPECT_TRUE (copy.existsAsFile());
    EXPECT_EQ (synth.mainOscFiles[2], copy.getFullPathName());

    // The copy copied onto itself succeeds and changes nothing.
    EXPECT_TRUE (synth.importOscFileToUserFolder (2));

    synth.setWavetable (2, folder.getChildFile ("Gone.wav").getFullPathName());
    EXPECT_FALSE (synth.importOscFileToUserFolder (2));
    EXPECT_EQ (synth.mainOscFiles[2], folder.getChildFile ("Gone.wav").getFullPathName());

    imported.deleteRecursively();
}

TEST_F (PyxSynthTables, ImportingBesideAFileOfTheSameNameKeepsThatFile)
{
    const auto imported = sharedData().getChildFile ("Waves/User/Main Osc/Imported");
    imported.deleteRecursively();
    const auto theirs = writeTable (imported.getChildFile ("Mine.wav"), 1024);
    const auto theirSize = theirs.getSize();
    const auto file = writeTable (folder.getChildFile ("Mine.wav"));

    synth.setWavetable (1, file.getFullPathName());
    ASSERT_TRUE (synth.importOscFileToUserFolder (1));

    const auto copy = imported.getChildFile ("Mine (2).wav");
    EXPECT_EQ (synth.mainOscFiles[1], copy.getFullPathName());
    EXPECT_EQ (copy.getSize(), file.getSize());
    EXPECT_EQ (theirs.getSize(), theirSize);

    imported.deleteRecursively();
}

TEST (PyxSynthOscillatorCopy, AMainOscillatorCopyCarriesEveryValueButTheFilterBypassAndItsTables)
{
    PyxAudioProcessor processor;
    auto& synth = processor.synth;
    auto& from = processor.mainOscParameters[0];
    auto& to = processor.mainOscParameters[2];
    const auto table = writeTable (pyx::test::makeTestFolder ("copy").getChildFile ("Bright.wav"));

    synth.setWavetable (0, table.getFullPathName());
    synth.setSubOscTable (0, table.getFullPathName());
    from.mixer.solo->setValueNotifyingHost (1.0f);
    from.mixer.filterBypass->setValueNotifyingHost (1.0f);
    from.mixer.MSwidth->setValueNotifyingHost (0.3f);
    from.morph->setValueNotifyingHost (0.7f);
    from.morphVelocity->setValueNotifyingHost (0.1f);

    // Out-of-range indices do nothing.
    synth.copyOscillator (3, 2, false);
    synth.copyOscillator (0, -1, false);
    EXPECT_EQ (to.morph->getValue(), to.morph->getDefaultValue());

    synth.copyOscillator (0, 2, false);

    const auto carried = [] (const OscParameters& record)
    {
        std::vector<float> values;
        const auto add = [&values] (const auto& parameters)
        {
            for (auto* parameter : parameters)
                values.push_back (parameter->getValue());
        };

        add (getCarriedChannelParameters (record.mixer));
        add (getOwnOscParameters (record));
        return values;
    };
    EXPECT_EQ (carried (to), carried (from));
    EXPECT_EQ (carried (to).size(), 37u);
    EXPECT_EQ (to.morph->getValue(), 0.7f);
    EXPECT_EQ (to.mixer.filterBypass->getValue(), 0.0f) << "the filter bypass stays";
    EXPECT_EQ (synth.mainOscFiles[2], table.getFullPathName());
    EXPECT_EQ (synth.subOscFiles[2], table.getFullPathName());
}
