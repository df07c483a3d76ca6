/*
 * Checks what a newly created plug-in instance starts with, and the buses and output of the bare
 * processor. The fixture works on the real shared presets folder: a test installs the preset files
 * it needs, creates the processor through the plug-in entry point, and then asks the preset
 * manager which file it loaded and which it only points at. Files must be installed before create,
 * since the choice is made during creation. The remaining tests build the processor directly and
 * look at its buses, its first blocks and its member layout.
 */
#include "core/plugin/Folders.h"
#include "core/PyxAudioProcessor.h"
#include "support/FactoryTables.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// Creates the instance the way a host does, inside a "Sound Presets" tree that
// each test fills with what it needs.
class CreatePluginFilterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE (soundPresets.exists()); }
    // Leaves the shared tree as it was: "Presets" itself goes too when this test made it.
    void TearDown() override { (presetsExisted ? soundPresets : getPresetsFolder()).deleteRecursively(); }

    // Goes through createPluginFilter because the start sound is chosen on that path. Ownership
    // moves from the base-class pointer to one of the derived type: the first must release before
    // the second takes over, or both would delete the processor.
    std::unique_ptr<PyxAudioProcessor> create()
    {
        std::unique_ptr<juce::AudioProcessor> created (createPluginFilter());
        auto* synth = dynamic_cast<PyxAudioProcessor*> (created.get());
        EXPECT_NE (synth, nullptr);
        created.release();
        return std::unique_ptr<PyxAudioProcessor> (synth);
    }

    juce::File install (const juce::String& relativePath) const
    {
        return pyx::test::writePresetFile (soundPresets.getChildFile (relativePath), 1.0f, 0.0f, 1.0f);
    }

    // Initialised when the fixture is built, before a test writes anything, so it records whether
    // the folder was there beforehand. TearDown relies on that to choose how much to delete.
    const bool presetsExisted = getPresetsFolder().exists();
    const juce::File soundPresets = getPresetsFolder().getChildFile ("Sound Presets");
    const juce::String factorySound = "Factory/PYX 2 Factory/Leads/A Beautiful Dread Lead.SndPr";
    const juce::String initTemplate = "Factory/PYX 2 Factory/Templates/- INIT -.SndPr";
    const juce::String defaultTemplate = "Factory/PYX 2 Factory/Templates/Default.SndPr";
};
} // namespace

TEST_F (CreatePluginFilterTest, TheFactorySoundIsLoadedWhenInstalled)
{
    const auto factory = install (factorySound);
    // Both files are present, so this also shows the two roles apart: the factory sound is the one
    // loaded, while the init template becomes the default preset.
    install (initTemplate);

    const auto synth = create();
    auto& manager = synth->getPresetManager();

    EXPECT_EQ (manager.getCurrentPresetFile(), factory);
    EXPECT_EQ (manager.getLastPresetLocation(), factory);
    EXPECT_FALSE (manager.getHasBeenModified());
    // Creation has finished loading by the time it returns; a preset still marked as loading or as
    // modified would be a wrong start state.
    EXPECT_FALSE (synth->loading);
    EXPECT_EQ (manager.getPresetsRootFolder(), soundPresets);
    EXPECT_EQ (manager.getDefaultPresetFile(), soundPresets.getChildFile (initTemplate));
    EXPECT_EQ (manager.getPresetFileExtension(), ".SndPr");
}

TEST_F (CreatePluginFilterTest, WithoutTheFactorySoundTheInitTemplateIsLoaded)
{
    const auto init = install (initTemplate);

    const auto synth = create();
    EXPECT_EQ (synth->getPresetManager().getCurrentPresetFile(), init);
}

TEST_F (CreatePluginFilterTest, WithNothingInstalledTheMissingTemplateOnlyBecomesTheLocation)
{
    const auto synth = create();
    auto& manager = synth->getPresetManager();
    // With neither the factory sound nor the init template on disk, the choice falls to the third
    // path. It is named as default and as location although no such file exists, and the current
    // preset stays empty because nothing was loaded.
    const auto missingDefault = soundPresets.getChildFile (defaultTemplate);

    EXPECT_EQ (manager.getDefaultPresetFile(), missingDefault);
    EXPECT_EQ (manager.getLastPresetLocation(), missingDefault);
    EXPECT_EQ (manager.getCurrentPresetFile(), juce::File());
    EXPECT_EQ (manager.getPresetsRootFolder(), getSharedDataFolder ("Orvanelworks", "PYX 2").getChildFile ("presets"))
        << "the manager keeps its own root while there is no \"Sound Presets\" folder";
}

// The shared data folder holds "Presets" alone: no empty lower-case
// "presets" appears beside it, with or without content installed.
TEST_F (CreatePluginFilterTest, NoLowerCasePresetsFolderIsMadeBesideTheInstalledOne)
{
    const auto lowerCase = getSharedDataFolder ("Orvanelworks", "PYX 2").getChildFile ("presets");
    // Removes what an earlier run may have left, so that a folder found below can only come from
    // the instance made here.
    lowerCase.deleteRecursively();

    for (const auto withContent : { false, true })
    {
        if (withContent)
            install (factorySound);

        // The instance is destroyed before the check, so a folder made while shutting down would
        // be caught as well.
        create().reset();
        EXPECT_FALSE (lowerCase.exists()) << (withContent ? "installed" : "nothing installed");
    }
}

TEST (PyxAudioProcessorShell, HasActiveStereoBusesWhereTheBaseDefaultsToInactiveOnes)
{
    PyxAudioProcessor synth;
    // A plain test processor stands for the base class: it has the same stereo default layout, but
    // its bus is not enabled. The comparison shows that the synth itself switches its buses on.
    pyx::test::TestProcessor module;

    for (const auto isInput : { true, false })
    {
        const auto* bus = synth.getBus (isInput, 0);
        ASSERT_NE (bus, nullptr);
        EXPECT_EQ (synth.getBusCount (isInput), 1);
        EXPECT_EQ (bus->getName(), isInput ? "Input" : "Output");
        EXPECT_EQ (bus->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_TRUE (bus->isEnabled());

        const auto* moduleBus = module.getBus (isInput, 0);
        ASSERT_NE (moduleBus, nullptr);
        EXPECT_EQ (moduleBus->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_FALSE (moduleBus->isEnabled());
    }
}

TEST (PyxAudioProcessorShell, DiscardsTheHostsInputAndSoundsANoteAfterTheFadeIn)
{
    PyxAudioProcessor synth;
    constexpr int blockSize = 64;
    synth.prepareToPlay (48000.0, blockSize);

    // The factory saw, as the finished load of the default tables hands it over.
    pyx::test::giveEveryOscillator (synth.synth, pyx::test::loadGeneratedTable ("Waves/Factory/Main Osc/Analog/- Saw -.wav"));

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    std::vector<float> peaks;

    for (int block = 0; block < 16; ++block)
    {
        // The input is refilled with 0.5 before each block because processBlock writes its output
        // into the same buffer. Sample 0 must then be exactly 0: neither the input nor a gain that
        // is already open may show.
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, blockSize);

        synth.processBlock (buffer, midi);
        midi.clear();

        if (block == 0)
            EXPECT_EQ (buffer.getSample (0, 0), 0.0f) << "the output starts from silence, the input is gone";

        peaks.push_back (buffer.getMagnitude (0, blockSize));
    }

    // The output gain opens over the first 256 samples (four blocks).
    EXPECT_LT (peaks[0], peaks[5]);
    // Looks from block 4 on, that is from sample 4 x 64 = 256, where the fade is over and the note
    // is heard at full output gain.
    EXPECT_GT (*std::max_element (peaks.begin() + 4, peaks.end()), 0.01f) << "the note sounds";
}

// Members go in reverse order of declaration: whatever the voices read while
// they are destroyed must be declared before the synth that owns them.
TEST (PyxAudioProcessorShell, WhatTheVoicesReadIsDeclaredBeforeTheSynth)
{
    PyxAudioProcessor processor;
    // std::less gives a total order over pointers, which the plain < operator does not promise for
    // pointers to unrelated objects.
    const std::less<const void*> before;
    const std::pair<const char*, const void*> members[] = {
        { "voiceContext", &processor.voiceContext },
        { "ampEnvParameters", &processor.ampEnvParameters },
        { "filterEnvParameters", &processor.filterEnvParameters },
        { "modEnvParameters", &processor.modEnvParameters },
        { "graphicalEnvelopes", &processor.graphicalEnvelopes },
        { "oscillatorMeters", &processor.oscillatorMeters },
        { "arp", &processor.arp }, // the voices' matrices count uses of its lanes
    };

    for (const auto& [name, member] : members)
        EXPECT_TRUE (before (member, &processor.synth)) << name;
}
