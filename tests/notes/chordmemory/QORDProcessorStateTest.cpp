/*
 * Tests how chords, the mode and the preset reference travel to and from XML, preset files and the
 * host's saved state. The processor holds a map from input keys to chords and one single chord,
 * and the mode parameter decides which of the two is played and edited. State loads respect the
 * lock, while a preset file chosen by the user replaces the chords regardless. One test saves on a
 * second thread and watches the lock shared with the audio pass; the last one goes through the
 * whole plugin.
 */
#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "notes/chordmemory/QORDProcessor.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// A missing chord becomes { -1 }, which keeps it apart from an empty chord, whose result is an
// empty vector.
std::vector<int> notesOf (const Chord* chord)
{
    return chord != nullptr ? std::vector<int> (chord->begin(), chord->end()) : std::vector<int> { -1 };
}

// Records the path of each notification in order, so a test can check both how often listeners
// were told and with what.
struct PresetListener : QORDProcessor::Listener
{
    void presetLoaded (const juce::String& file) override { files.add (file); }
    juce::StringArray files;
};

struct ChordMemoryState : ::testing::Test
{
    ChordMemoryState() { folder.createDirectory(); }

    // The chords {60: C E G, 62: D F A} in multi mode, single chord empty.
    static void learnTwoChords (QORDProcessor& qord)
    {
        qord.selectInputKey (60);
        qord.setChord ({ 60, 64, 67 });
        qord.selectInputKey (62);
        qord.setChord ({ 62, 65, 69 });
    }

    // The result is null when the text is not well-formed XML. Callers dereference it at once, so
    // the literals passed in must parse.
    static std::unique_ptr<juce::XmlElement> parse (const char* text) { return juce::parseXML (juce::String (text)); }

    // The order of these members matters: the processor is built from the folder and the owner, so
    // both must be declared before it, and they are destroyed after it.
    juce::File folder = getPresetsFolder().getChildFile ("QORD");
    pyx::test::TestProcessor owner;
    QORDProcessor qord { owner, folder.getFullPathName(), nullptr };
};
} // namespace

TEST_F (ChordMemoryState, ChordsAndModeMakeTheRoundTrip)
{
    learnTwoChords (qord);
    juce::XmlElement element ("qord");
    qord.saveState (element);

    EXPECT_EQ (element.getStringAttribute ("MultiOn"), "1");
    // Two InputNote elements, one for each learnt key, and the SingleMode element, which is
    // written even though its chord is empty.
    ASSERT_EQ (element.getNumChildElements(), 3);

    for (int i = 0; i < 2; ++i)
    {
        const auto* input = element.getChildElement (i);
        EXPECT_EQ (input->getTagName(), "InputNote");
        EXPECT_EQ (input->getIntAttribute ("Value"), 60 + 2 * i);
        EXPECT_EQ (input->getNumChildElements(), 3);
    }

    const auto* single = element.getChildElement (2);
    EXPECT_EQ (single->getTagName(), "SingleMode");
    EXPECT_EQ (single->getStringAttribute ("Value"), "60");
    EXPECT_EQ (single->getNumChildElements(), 0);

    pyx::test::TestProcessor otherOwner;
    QORDProcessor restored { otherOwner, folder.getFullPathName(), nullptr };
    // The mode is on by default, so it is switched off first. Otherwise the check after the load
    // would pass even if the mode were never read.
    restored.multimodeOn->setValueNotifyingHost (0.0f);
    restored.loadState (element);

    EXPECT_TRUE (restored.multimodeOn->isOn());
    EXPECT_EQ (notesOf (restored.getChordMap().find (60)), (std::vector<int> { 60, 64, 67 }));
    EXPECT_EQ (notesOf (restored.getChordMap().find (62)), (std::vector<int> { 62, 65, 69 }));
    EXPECT_EQ (restored.getChordMap().size(), 2);
}

TEST_F (ChordMemoryState, ElementNamesAreReadInAnyCaseAndGapsReadAsDefaults)
{
    // The element names vary in case, key 60 lists note 60 twice, the second key has no Value, and
    // the note under key 70 spells its attribute in lower case, so its 72 is not found and the
    // note reads as 0.
    const auto element = parse (R"(<QORD MultiOn="0">
        <inputnote Value="60"><outputnote Value="60"/><OUTPUTNOTE Value="64"/><outputnote Value="60"/></inputnote>
        <inputnote><outputnote Value="7"/></inputnote>
        <InputNote Value="70"><OutputNote value="72"/></InputNote>
        <singlemode Value="12"><outputnote Value="67"/></singlemode>
    </QORD>)");

    qord.active = true; // a chord memory that plays lets go of its old chords
    qord.readPreset (*element, false);

    EXPECT_FALSE (qord.multimodeOn->isOn());
    EXPECT_EQ (notesOf (qord.getChordMap().find (60)), (std::vector<int> { 60, 64 })) << "duplicates read once";
    EXPECT_EQ (notesOf (qord.getChordMap().find (0)), std::vector<int> { 7 }) << "a key without a value is 0";
    EXPECT_EQ (notesOf (qord.getChordMap().find (70)), std::vector<int> { 0 }) << "attribute names keep their case";
    EXPECT_EQ (notesOf (&qord.getSingleChord()), std::vector<int> { 67 });
    EXPECT_EQ (qord.resetPending.load(), 1);

    // A preset replaces the map instead of adding to it, so an element without children empties
    // the three keys read before.
    qord.readPreset (*parse ("<qord/>"), false);
    EXPECT_TRUE (qord.multimodeOn->isOn()) << "no mode means multi mode";
    EXPECT_EQ (qord.getChordMap().size(), 0);
}

// The name shown is the loaded chords', never the one shown before the load.
TEST_F (ChordMemoryState, ALoadNamesTheChordTheCurrentKeyPlaysOrNone)
{
    // Key 62 stays selected through each load. A chord on key 60 alone therefore gives no name,
    // while D F A C on key 62 gives Dm7. In single mode the chord moves with the key: C E G goes
    // up by 62 - 60 = 2 semitones to D F# A, which is named D.
    const std::pair<const char*, juce::String> cases[] = {
        { "<qord/>", "" },
        { R"(<qord><InputNote Value="60"><OutputNote Value="67"/></InputNote></qord>)", "" },
        { R"(<qord><InputNote Value="62"><OutputNote Value="62"/><OutputNote Value="65"/>
                   <OutputNote Value="69"/><OutputNote Value="72"/></InputNote></qord>)", "Dm7" },
        { R"(<qord MultiOn="0"><SingleMode Value="60"><OutputNote Value="60"/><OutputNote Value="64"/>
                   <OutputNote Value="67"/></SingleMode></qord>)", "D" },
    };

    for (const auto& [element, name] : cases)
    {
        // The last row leaves single mode behind. Without multi mode, learning would write to the
        // single chord instead of the map.
        qord.multimodeOn->setValueNotifyingHost (1.0f);
        learnTwoChords (qord); // the current key is 62, named "Dm"
        ASSERT_EQ (qord.getChordName(), "Dm");

        qord.loadState (*parse (element));
        EXPECT_EQ (qord.getChordName(), name) << element;
    }
}

TEST_F (ChordMemoryState, ALockedChordMemoryKeepsItsChordsButFollowsThePresetReference)
{
    learnTwoChords (qord);
    qord.setLocked (true);
    PresetListener listener;
    qord.addListener (&listener);

    // The element carries a mode and a key that would both change the processor if the lock let
    // them through. The referenced file does not exist; the path is taken over all the same and
    // the listener is told.
    qord.loadState (*parse (R"(<qord MultiOn="0"><QORDPreset PresetFile="Jazz/Minor.xml"/><InputNote Value="40"/></qord>)"));

    EXPECT_TRUE (qord.multimodeOn->isOn());
    EXPECT_EQ (qord.getChordMap().size(), 2);
    EXPECT_EQ (qord.getCurrentPresetFile(), folder.getChildFile ("Jazz/Minor.xml").getFullPathName());
    EXPECT_EQ (listener.files, juce::StringArray { qord.getCurrentPresetFile() });
    EXPECT_TRUE (qord.multimodeOn->keepOnStateLoad) << "the lock covers the mode in a sound's parameters too";

    const auto file = folder.getChildFile ("Forced.xml");
    ASSERT_TRUE (parse (R"(<Preset><InputNote Value="40"><OutputNote Value="52"/></InputNote></Preset>)")->writeTo (file));
    EXPECT_TRUE (qord.loadPresetFile (file).wasOk());
    EXPECT_EQ (qord.getChordMap().size(), 1) << "a preset chosen in the editor ignores the lock";
    EXPECT_EQ (qord.getCurrentPresetFile(), file.getFullPathName());
    // One notification came from the locked state load and one from the preset file.
    EXPECT_EQ (listener.files.size(), 2);
    // The listener is a local variable and dies before the fixture's processor, so it must be
    // taken off the list here, or the processor would keep a dangling pointer.
    qord.removeListener (&listener);
}

TEST_F (ChordMemoryState, PresetReferencesResolveInsideTheFolderUnlessAbsolute)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    // An empty reference resolves to the preset folder itself, and a leading ~ stands for the
    // user's home directory.
    const std::pair<const char*, juce::String> cases[] = {
        { "Jazz/Minor.xml", folder.getChildFile ("Jazz/Minor.xml").getFullPathName() },
        { "/opt/chords/Set.xml", "/opt/chords/Set.xml" },
        { "~/Set.xml", home + "/Set.xml" },
        { "", folder.getFullPathName() },
    };

    for (const auto& [reference, resolved] : cases)
    {
        juce::XmlElement element ("qord");
        element.createNewChildElement ("QORDPreset")->setAttribute ("PresetFile", reference);
        qord.loadState (element);
        EXPECT_EQ (qord.getCurrentPresetFile(), resolved) << reference;
    }

    // Saving writes a reference just for a file that exists, so an empty one is created, along
    // with its Sub folder. The path is set in full but saved relative to the preset folder, which
    // is the form the loads above resolve.
    const auto existing = folder.getChildFile ("Sub/Existing.xml");
    ASSERT_TRUE (existing.create().wasOk());
    qord.setCurrentPresetFile (existing.getFullPathName());
    juce::XmlElement saved ("qord");
    qord.saveState (saved);
    ASSERT_NE (saved.getChildByName ("QORDPreset"), nullptr);
    EXPECT_EQ (saved.getChildByName ("QORDPreset")->getStringAttribute ("PresetFile"), "Sub/Existing.xml");

    qord.setCurrentPresetFile (folder.getChildFile ("Gone.xml").getFullPathName());
    juce::XmlElement withoutFile ("qord");
    qord.saveState (withoutFile);
    EXPECT_EQ (withoutFile.getChildByName ("QORDPreset"), nullptr) << "a missing file is dropped on save";
}

TEST_F (ChordMemoryState, PresetFilesAreWrittenAsNamedAndReportFailures)
{
    learnTwoChords (qord);
    const auto written = folder.getChildFile ("Two Chords.xml");
    EXPECT_TRUE (qord.savePresetFile (written).wasOk());
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_TRUE (written.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    // A plain file stands where the target's parent folder would have to be, so the write cannot
    // succeed. The same file holds a lone x and then serves as a preset that does not parse.
    const auto blocker = folder.getChildFile ("NotAFolder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    EXPECT_TRUE (qord.savePresetFile (blocker.getChildFile ("Lost.xml")).failed());

    EXPECT_TRUE (qord.loadPresetFile (blocker).failed()) << "text that is not XML";
    EXPECT_EQ (qord.getChordMap().size(), 2) << "a failed load keeps the chords";
}

TEST_F (ChordMemoryState, WhatAFileHoldsBeyondTheCapacityIsReportedAndHugeNumbersAreHeld)
{
    // Builds a preset with the keys 0 to count - 1, each with the single note 60. The keys differ,
    // so none is dropped as a duplicate and count alone decides whether the map overflows.
    const auto keysWithOneNote = [] (int count)
    {
        juce::XmlElement preset ("Preset");

        for (int key = 0; key < count; ++key)
            preset.createNewChildElement ("InputNote")->setAttribute ("Value", key);

        for (auto* input : preset.getChildIterator())
            input->createNewChildElement ("OutputNote")->setAttribute ("Value", 60);

        return preset;
    };

    EXPECT_TRUE (qord.readPreset (keysWithOneNote (ChordMap::capacity), true).wasOk());
    EXPECT_EQ (qord.getChordMap().size(), ChordMap::capacity) << "a full map fits";

    // Overflow is reported without undoing the load: the result is a failure, yet the map holds as
    // many keys as fit. A caller must not take a failure here to mean that the old chords are
    // still there.
    const auto tooManyKeys = qord.readPreset (keysWithOneNote (ChordMap::capacity + 1), true);
    EXPECT_TRUE (tooManyKeys.failed());
    EXPECT_EQ (qord.getChordMap().size(), ChordMap::capacity) << "what fits is read";

    juce::XmlElement preset ("Preset");
    auto* input = preset.createNewChildElement ("InputNote");
    input->setAttribute ("Value", "99999999999");
    // The range -100 to 199 makes 300 different notes for a chord that holds 128. The loop also
    // shows that notes outside 0 to 127 are accepted when read.
    for (int note = -100; note < 200; ++note)
        input->createNewChildElement ("OutputNote")->setAttribute ("Value", note);
    auto* single = preset.createNewChildElement ("SingleMode");
    // The first and third numbers both clamp to the upper limit, and the second duplicate is
    // dropped, so three elements leave two notes. The third does not fit in 64 bits either, so the
    // clamp has to work on the digits before they overflow.
    for (const auto* huge : { "2147483647", "-99999999999", "12345678901234567890" })
        single->createNewChildElement ("OutputNote")->setAttribute ("Value", huge);

    EXPECT_TRUE (qord.readPreset (preset, true).failed()) << "more notes than a chord holds";
    ASSERT_EQ (qord.getChordMap().size(), 1);
    EXPECT_EQ (qord.getChordMap()[0].key, storedNumberLimit);
    EXPECT_EQ (qord.getChordMap()[0].chord.size(), 128);
    EXPECT_EQ (notesOf (&qord.getSingleChord()), (std::vector<int> { storedNumberLimit, -storedNumberLimit }));

    // Both values already stand at the upper limit, so a shift by one has to leave them where they
    // are.
    qord.shiftChords (1);
    qord.shiftInputKeys (1);
    EXPECT_EQ (qord.getSingleChord()[0], storedNumberLimit) << "shifts stop at the limit";
    EXPECT_EQ (qord.getChordMap()[0].key, storedNumberLimit);
}

TEST_F (ChordMemoryState, APresetFileWithAnotherRootLoadsNothing)
{
    learnTwoChords (qord);
    const auto file = folder.getChildFile ("Arpeggio.xml");
    // The file is well-formed XML, so it is the name of the root element that makes the load fail.
    // Chords and preset reference both stay as they were.
    ASSERT_TRUE (parse (R"(<PYXv2Arp><NoteEntries/><Parameters/></PYXv2Arp>)")->writeTo (file));

    EXPECT_TRUE (qord.loadPresetFile (file).failed());
    EXPECT_EQ (qord.getChordMap().size(), 2);
    EXPECT_NE (qord.getCurrentPresetFile(), file.getFullPathName());

    ASSERT_TRUE (parse (R"(<preset><InputNote Value="40"><OutputNote Value="52"/></InputNote></preset>)")->writeTo (file));
    EXPECT_TRUE (qord.loadPresetFile (file).wasOk()) << "the root's name in any case";
    EXPECT_EQ (qord.getChordMap().size(), 1);
}

TEST_F (ChordMemoryState, SavingBuildsNoXmlUnderTheLockTheAudioPassTakes)
{
    juce::XmlElement full ("Preset");
    // With 128 keys of 128 notes a save has 16384 note elements to build. That takes long enough
    // for the sampling below to notice if it happened while the lock was held.
    for (int key = 0; key < 128; ++key)
    {
        auto* input = full.createNewChildElement ("InputNote");
        input->setAttribute ("Value", key);
        for (int note = 0; note < 128; ++note)
            input->createNewChildElement ("OutputNote")->setAttribute ("Value", note);
    }
    qord.readPreset (full, true);
    // The referenced file exists, so each save also takes the path that writes the preset
    // reference.
    const auto existing = folder.getChildFile ("Existing.xml");
    ASSERT_TRUE (existing.create().wasOk());
    qord.setCurrentPresetFile (existing.getFullPathName());

    std::atomic<int> saves { 0 };
    std::atomic<bool> stop { false };
    std::thread writer ([&]
    {
        while (! stop.load())
        {
            juce::XmlElement element ("qord");
            qord.saveState (element);
            saves.fetch_add (1);
        }
    });

    // How often the audio pass would find the lock taken while states are saved.
    int tries = 0, taken = 0;
    // The deadline of five seconds keeps the loop from running forever if saving stalls; the
    // assertion on the number of saves then fails.
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (saves.load() < 4 && juce::Time::getMillisecondCounter() < end)
    {
        ++tries;
        // A successful try is undone at once, so that the sampling itself hardly delays the saving
        // thread.
        if (qord.qordLock.tryEnter())
            qord.qordLock.exit();
        else
            ++taken;
        std::this_thread::sleep_for (std::chrono::microseconds (20));
    }

    // The flag must be set before the join, because the writer loops until it sees it.
    stop = true;
    writer.join();
    ASSERT_GE (saves.load(), 4);
    // Short holds, such as for copying the chords, are allowed: with 1000 tries, up to 99 may find
    // the lock taken.
    EXPECT_LT (taken, tries / 10) << taken << " of " << tries;
}

TEST (ChordMemoryInTheSynthState, TheChordsSurviveAHostSaveAndRestore)
{
    // The plugin factory returns a base class pointer that the caller owns. The cast gives access
    // to the chord memory member, and the unique_ptr deletes the processor at the end of the test.
    const auto makeProcessor = [] { return std::unique_ptr<PyxAudioProcessor> (static_cast<PyxAudioProcessor*> (createPluginFilter())); };

    auto saving = makeProcessor();
    saving->qord->selectInputKey (60);
    saving->qord->setChord ({ 60, 63, 67 });
    juce::MemoryBlock state;
    saving->getStateInformation (state);

    auto restoring = makeProcessor();
    restoring->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (notesOf (restoring->qord->getChordMap().find (60)), (std::vector<int> { 60, 63, 67 }));

    auto locked = makeProcessor();
    locked->qord->selectInputKey (50);
    locked->qord->setChord ({ 50 });
    // The lock has to be set before the state arrives, since it is the load that consults it.
    locked->qord->setLocked (true);
    locked->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (locked->qord->getChordMap().find (60), nullptr) << "the lock keeps the chords";
    EXPECT_EQ (notesOf (locked->qord->getChordMap().find (50)), std::vector<int> { 50 });
}
