/*
 * Changes a processor's parameters, settings, presets and state, and checks what the processor
 * does in response: modulation targets, sample loop points, locks, skins, the modified mark and
 * host notifications. The test's own thread acts as the message thread, so a change made there is
 * checked at once. A change made on another thread is joined first and its mark shows only after
 * the message loop has run. Tests that touch the skin or lock settings switch them off or remove
 * them at the end.
 */
#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <thread>

namespace
{
using pyx::test::makeProcessor;
using pyx::test::stateOf;

// Takes the value in the parameter's own units and converts it, since setValueNotifyingHost
// expects 0 to 1. Calls in this file that skip this helper pass normalised values.
void setReal (PluginParameter& parameter, float real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (real));
}

void restore (PyxAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

using pyx::test::makeSkin;

juce::File guiFolder()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName).getChildFile ("GUI");
}

// Calls the listener directly, so the skin has already been switched when this returns and no
// message loop is needed.
void allowPresetSkins (PyxAudioProcessor& processor, bool allowed)
{
    processor.settings.setValue ("loadPresetsSkinsButton", allowed);
    processor.changeListenerCallback (&processor.settings); // as the settings' change message would
}

// Writes each callback down as a few words in order of arrival, so a test can compare the whole
// sequence as one string. A skin chosen by a preset gets the suffix " preset".
struct SkinCalls : PyxAudioProcessor::SkinListener
{
    void skinChanged (const juce::String& name, bool fromPreset) override { calls.add ("skin " + name + (fromPreset ? " preset" : "")); }
    void presetSkinChanged (const juce::String& name) override { calls.add ("layout " + name); }
    void themeChanged (const juce::String& name) override { calls.add ("theme " + name); }
    void presetSkinsAllowedChanged (bool allowed) override { calls.add (allowed ? "allowed" : "refused"); }
    juce::StringArray calls;
};
} // namespace

TEST (ProcessorReactions, ThePitchWheelHeadsTheRatioForTheBendRangeAndBothWheelsReachTheirSources)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);
    setReal (*processor->bendRange, 12.0f);

    // With a bend range of 12 semitones the ratio is 2^(12 * wheel / 100 / 12): 100 gives 2, -100
    // gives 0.5 and 0 gives 1. The modulation source gets wheel / 100, so it runs from -1 to 1.
    for (const auto [wheel, ratio] : { std::pair { 100.0f, 2.0f }, std::pair { -100.0f, 0.5f }, std::pair { 0.0f, 1.0f } })
    {
        setReal (*processor->pitchWheel, wheel);
        processor->synth.processBlockStart (256); // the audio thread takes the new value
        EXPECT_FLOAT_EQ (processor->synth.pitchRatio.target, ratio) << wheel;
        EXPECT_FLOAT_EQ (processor->synth.pitchBendSource.target, wheel / 100.0f) << wheel;
    }

    setReal (*processor->modWheel, 127.0f);
    processor->synth.processBlockStart (256);
    EXPECT_FLOAT_EQ (processor->synth.modWheelSource.target, 1.0f);
}

// Start 0.2, end 0.6 and loop start 0.5 put the loop point at 0.4.
TEST (ProcessorReactions, StartEndAndLoopStartKeepTheLoopInsideTheWindow)
{
    enum Which { startParam, endParam, loopStartParam };
    struct Row
    {
        const char* name;
        Which which;
        // The value to set, then the four values expected afterwards. The loop position is start +
        // loopStart * (end - start). Moving an end of the window keeps that position where it can
        // and recomputes the fraction: with end at 1.0, 0.4 stays and loopStart becomes (0.4 -
        // 0.2) / 0.8 = 0.25. With end at 0.3 the position is pulled in to 0.3 and the fraction
        // becomes 1. In an empty window the fraction is 1 if the end was moved and 0 if the start
        // was.
        float value, start, end, loopStart, loopPosition;
    };

    const Row rows[] = {
        { "end below the loop point", endParam, 0.3f, 0.2f, 0.3f, 1.0f, 0.3f },
        { "end beyond it", endParam, 1.0f, 0.2f, 1.0f, 0.25f, 0.4f },
        { "end below start", endParam, 0.1f, 0.2f, 0.2f, 1.0f, 0.2f },
        { "start above end", startParam, 0.8f, 0.6f, 0.6f, 0.0f, 0.6f },
        { "start below the loop point", startParam, 0.3f, 0.3f, 0.6f, 1.0f / 3.0f, 0.4f },
        { "loop start", loopStartParam, 0.25f, 0.2f, 0.6f, 0.25f, 0.3f },
    };

    auto processor = makeProcessor();
    auto& slot = processor->samplerOscData[1];
    slot.addedZones.push_back (std::make_unique<SamplerZoneParameters>());
    processor->createSamplerZoneParameters (1, 1); // a zone a multisample adds: no host parameters

    // Runs the same rows on a slot's built-in first zone and on an added one, so both kinds must
    // follow the same rules.
    for (auto* zone : { &processor->samplerOscData[0].firstZone, slot.findZoneRecord (1) })
        for (const auto& row : rows)
        {
            // Puts the zone back before each row. loopStart comes last because moving start or end
            // rewrites it. Start can go first, since no row leaves end below 0.2.
            zone->start->setValueNotifyingHost (0.2f);
            zone->end->setValueNotifyingHost (0.6f);
            zone->loopStart->setValueNotifyingHost (0.5f);
            ASSERT_NEAR (zone->loopPosition, 0.4f, 1.0e-6f);

            auto* changed = row.which == startParam ? zone->start : row.which == endParam ? zone->end : zone->loopStart;
            changed->setValueNotifyingHost (row.value);

            const auto message = juce::String (row.name) + (zone == &processor->samplerOscData[0].firstZone ? "" : " (added zone)");
            EXPECT_NEAR (zone->start->getValue(), row.start, 1.0e-6f) << message;
            EXPECT_NEAR (zone->end->getValue(), row.end, 1.0e-6f) << message;
            EXPECT_NEAR (zone->loopStart->getValue(), row.loopStart, 1.0e-6f) << message;
            EXPECT_NEAR (zone->loopPosition, row.loopPosition, 1.0e-6f) << message;
        }
}

// A preset load keeps what is locked; a host's restore brings the project's values.
TEST (ProcessorReactions, LockedSwitchesAndBendRangeSurviveAPresetLoadButNotAHostRestore)
{
    // The source holds the opposite of what the locked processor is given below, so each check
    // shows which side won. The preset and the state blob carry the same values and differ only in
    // how they are loaded.
    auto source = makeProcessor();
    source->ArpOnOff->setValueNotifyingHost (0.0f);
    source->QordActive->setValueNotifyingHost (0.0f);
    setReal (*source->bendRange, 7.0f);
    const auto preset = pyx::test::writeSoundPreset (*source, "Unlocked Switches");
    const auto blob = stateOf (*source);

    auto processor = makeProcessor();
    // The arp and chord locks are set on their objects, while the bend range lock is a setting.
    processor->arp->setLocked (true);
    processor->qord->setLocked (true);
    processor->settings.setValue ("pitchBendLock", true);
    processor->ArpOnOff->setValueNotifyingHost (1.0f);
    processor->QordActive->setValueNotifyingHost (1.0f);
    setReal (*processor->bendRange, 12.0f);

    processor->getPresetManager().setCurrentPresetFile (preset);
    EXPECT_TRUE (processor->ArpOnOff->isOn());
    EXPECT_TRUE (processor->QordActive->isOn());
    EXPECT_EQ (processor->bendRange->getIntegerValue(), 12);

    restore (*processor, blob);
    EXPECT_FALSE (processor->ArpOnOff->isOn());
    EXPECT_FALSE (processor->QordActive->isOn());
    EXPECT_EQ (processor->bendRange->getIntegerValue(), 7);

    processor->settings.removeValue ("pitchBendLock");
    // The preset is a real file and would otherwise outlast the test.
    preset.deleteFile();
}

TEST (ProcessorReactions, OnlyAPlainFolderInsideGuiWithALayoutNamesASkin)
{
    makeSkin ("Wide");
    auto processor = makeProcessor();
    guiFolder().getChildFile ("NoLayout").createDirectory();
    // A real layout file beside the GUI folder. "../Outside" would lead to it, so only the check
    // on the name can refuse it.
    guiFolder().getSiblingFile ("Outside").getChildFile ("layout.xml").create();

    EXPECT_TRUE (processor->findThemeLayoutFile ("Wide"));

    // Names are judged as written, not by where they lead: "Wide/../Wide" and "Wide/" both point
    // at the installed skin and are still refused. "NoLayout" is a plain folder but holds no
    // layout.xml.
    for (const auto* name : { "", "NoLayout", "Missing", "../Outside", "Wide/..", "Wide/../Wide", "..\\Outside",
                              "/tmp", "~", "Wide/" })
        EXPECT_FALSE (processor->findThemeLayoutFile (name)) << name;

    auto xml = pyx::test::stateXmlOf (*processor);
    // With preset skins allowed, a refusal below can only come from the name itself.
    allowPresetSkins (*processor, true);

    for (const auto* hostile : { "../Outside", "Wide\\..\\..\\Outside" })
    {
        xml->setAttribute ("layout", hostile);
        processor->readState (*xml);
        EXPECT_EQ (processor->presetLayoutName, "") << hostile;
        EXPECT_EQ (processor->activeSkinName, "Default") << hostile;
    }

    allowPresetSkins (*processor, false);
}

TEST (ProcessorReactions, APresetsSkinShowsWhileThePresetsMayChooseIt)
{
    makeSkin ("Wide");
    makeSkin ("Default");
    auto processor = makeProcessor();
    SkinCalls heard;
    processor->addSkinListener (&heard);
    allowPresetSkins (*processor, true);

    auto xml = pyx::test::stateXmlOf (*processor);
    xml->setAttribute ("layout", "Wide");
    processor->readState (*xml);
    EXPECT_EQ (processor->activeSkinName, "Wide");
    EXPECT_TRUE (processor->presetSkinActive);

    allowPresetSkins (*processor, false);
    EXPECT_EQ (processor->activeSkinName, "Default");
    allowPresetSkins (*processor, true);
    EXPECT_EQ (processor->activeSkinName, "Wide") << "without a new load";
    // Allowing skins reports "allowed", and reading the state reports the layout and then the
    // skin. The second "allowed" brings the skin back without another "layout Wide", because the
    // sound's layout has not changed in between.
    EXPECT_EQ (heard.calls.joinIntoString (", "),
               "allowed, layout Wide, skin Wide preset, refused, skin Default, allowed, skin Wide preset");
    heard.calls.clear();

    processor->settings.setValue ("theme", "Missing");
    processor->changeListenerCallback (&processor->settings);
    EXPECT_EQ (processor->skinName, "Default") << "a theme without a layout changes nothing";

    // A sound is saved again with its own layout, installed here or not.
    for (const auto* layout : { "", "NotInstalled" })
    {
        xml->setAttribute ("layout", layout);
        processor->readState (*xml);
        EXPECT_EQ (processor->activeSkinName, "Default") << "a sound without an installed layout shows the user's skin";
        // A plain name that is not installed is kept and saved again, so the sound does not lose
        // its layout on a machine without that skin. This differs from a name with a path in it,
        // which is dropped when read.
        EXPECT_EQ (pyx::test::stateXmlOf (*processor)->getStringAttribute ("layout"), layout);
    }

    // Starts near the top of the range to show that the change stays within 0 to 1: from 0.95 the
    // new layout moves the parameter to 0.05.
    processor->internalParam->setValueNotifyingHost (0.95f);
    processor->setSkinLayout ("Default");
    EXPECT_NEAR (processor->internalParam->getValue(), 0.05f, 1.0e-5f) << "the host hears of each new layout";

    // Clearing the sound's layout brings back the user's skin, and the sound is saved without one.
    processor->setSkinLayout ("Wide");
    // Without this the check for "Default" below could pass although nothing had changed.
    ASSERT_EQ (processor->activeSkinName, "Wide");
    processor->setSkinLayout ({});
    EXPECT_EQ (processor->activeSkinName, "Default");
    EXPECT_FALSE (processor->presetSkinActive);
    EXPECT_EQ (pyx::test::stateXmlOf (*processor)->getStringAttribute ("layout"), "");

    // The recorder is declared after the processor and so is destroyed first. It has to leave the
    // list before that.
    processor->removeSkinListener (&heard);
    allowPresetSkins (*processor, false);
    processor->settings.removeValue ("theme");
}

TEST (ProcessorReactions, HostAnnouncedChangesMarkThePresetModifiedOnTheMessageThread)
{
    auto processor = makeProcessor();
    auto& manager = processor->getPresetManager();
    manager.setHasBeenModified (false);

    processor->loading = true;
    processor->outGain->setValueNotifyingHost (0.3f);
    processor->loading = false;
    // Runs the loop before checking, so that a mark posted for later would be caught as well.
    pyx::test::runMessageLoopFor (100);
    EXPECT_FALSE (manager.getHasBeenModified()) << "a change made while loading";

    std::thread audio ([&processor] { processor->outGain->setValueNotifyingHost (0.4f); });
    audio.join();
    // The edit is finished, but this thread has not run its message loop yet, so the mark must
    // still be pending.
    EXPECT_FALSE (manager.getHasBeenModified()) << "the manager's listeners are told on the message thread";
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&manager] { return manager.getHasBeenModified(); }));

    manager.setHasBeenModified (false);
    processor->outGain->setValueNotifyingHost (0.5f);
    EXPECT_TRUE (manager.getHasBeenModified()) << "at once on the message thread";
}

// An edit reported off the message thread just before a preset load or a
// host's restore belongs to the sound that was replaced: its mark, handled
// after the load, leaves the new sound unmarked.
TEST (ProcessorReactions, AnEditReportedOffTheMessageThreadBeforeALoadLeavesTheLoadedSoundUnmarked)
{
    auto processor = makeProcessor();
    auto& manager = processor->getPresetManager();
    const auto preset = pyx::test::writeSoundPreset (*processor, "Marked Before");
    manager.setCurrentPresetFile (preset);
    const auto project = stateOf (*processor); // naming the preset, "HasBeenModified" 0

    const std::function<void()> loads[] = {
        [&] { manager.setCurrentPresetFile (preset); },
        [&] { restore (*processor, project); },
    };

    for (size_t i = 0; i < std::size (loads); ++i)
    {
        SCOPED_TRACE (i == 0 ? "preset load" : "host restore");
        manager.setHasBeenModified (true); // so that the preset is read again
        // Leaves a mark pending: the thread is joined, but no messages are handled until after the
        // load.
        std::thread audio ([&processor, i] { processor->outGain->setValueNotifyingHost (0.1f * (float) (i + 1)); });
        audio.join();

        loads[i]();
        // The load itself clears the mark set above. The check after the loop then shows that the
        // pending mark does not set it again.
        ASSERT_FALSE (manager.getHasBeenModified());
        pyx::test::runMessageLoopFor (80);
        EXPECT_FALSE (manager.getHasBeenModified());

        // Shows that the load discards only the earlier mark and does not stop later edits from
        // being noticed.
        std::thread later ([&processor] { processor->outGain->setValueNotifyingHost (0.5f); });
        later.join();
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&manager] { return manager.getHasBeenModified(); }))
            << "an edit after the load marks it";
    }
}

TEST (ProcessorReactions, ASubWaveBeyondTheTableListLeavesTheOscillatorWithoutATable)
{
    auto processor = makeProcessor();
    const auto sub = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves/Factory/Subs/Square.wav").getFullPathName();
    // The list has two entries, an empty path at 0 and the square wave at 1, so sub type 2 is the
    // first one past the end. Type 1 is set first, so the empty result shows that the old path was
    // cleared and not simply never set.
    processor->synth.subOscDefaultPaths = juce::StringArray { juce::String(), sub };

    setReal (*processor->mainOscParameters[2].subType, 1.0f);
    EXPECT_EQ (processor->synth.subOscFiles[2], sub);
    setReal (*processor->mainOscParameters[2].subType, 2.0f);
    EXPECT_EQ (processor->synth.subOscFiles[2], "");
}

// Edits of the rack that change no parameter reach the host as a change of
// the state and mark the preset modified; a restored state tells it nothing.
TEST (ProcessorReactions, RackEditsWithoutParameterChangesTellTheHostTheStateChanged)
{
    struct Host : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            stateChanges += details.nonParameterStateChanged ? 1 : 0;
        }

        int stateChanges = 0;
    } host;

    auto processor = makeProcessor();
    auto& manager = processor->getPresetManager();
    const auto blob = stateOf (*processor);
    processor->prepareToPlay (44100.0, 512);
    // The notifications from preparing are handled before the host listener is added, so they are
    // not counted as edits.
    pyx::test::runMessageLoopFor (10);
    processor->addListener (&host);

    const std::pair<const char*, std::function<void()>> edits[] {
        { "an insert dragged to another place", [&processor] { processor->rack->moveInsert (0, 3); } },
        { "an insert's effect set to none", [&processor] { processor->rack->inserts[1]->setEffectType (0); } },
    };

    for (const auto& [name, edit] : edits)
    {
        manager.setHasBeenModified (false);
        host.stateChanges = 0;
        edit();
        // Exactly one notification for each edit, and at once: the message loop does not run
        // between the edit and the check.
        EXPECT_EQ (host.stateChanges, 1) << name;
        EXPECT_TRUE (manager.getHasBeenModified()) << name;
    }

    host.stateChanges = 0;
    // The blob was taken before the edits, so this restore changes the rack back, yet the host
    // must hear nothing of it.
    restore (*processor, blob);
    EXPECT_EQ (host.stateChanges, 0);
    processor->removeListener (&host);
}
