/*
 * Checks the preset library as a host sees it, as a numbered list of programs, and what choosing a
 * program does to the sound. The fixture writes three presets to disk, then builds a processor and
 * runs the message loop until the library has been listed and the host told. Only after that do
 * program numbers match files, so both tests start from adoptedProcessor(). They take the display
 * listener off again at the end.
 */
#include "core/PyxAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Counts the host display updates that say the program changed.
struct HostDisplay : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        programUpdates += details.programChanged ? 1 : 0;
    }

    int programUpdates = 0;
};

class ProcessorPresetLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This processor only writes the files and is gone when SetUp returns, so the presets
        // exist before the processor under test is made.
        auto writer = pyx::test::makeProcessor();
        for (const auto* name : { "One", "Two", "Three" })
            files.add (pyx::test::writeSoundPreset (*writer, juce::String ("User/Mine/") + name));
    }

    void TearDown() override { PyxAudioProcessor::getSoundPresetsFolder().deleteRecursively(); }

    std::unique_ptr<PyxAudioProcessor> adoptedProcessor()
    {
        auto processor = pyx::test::makeProcessor();
        // Added before the processor is prepared, so that the first program update is counted.
        processor->addListener (&display);
        processor->prepareToPlay (44100.0, 512); // a host tells an active instance's programs
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] {
            return processor->presetsList->getGeneration() > 0 && display.programUpdates > 0;
        }));
        return processor;
    }

    // In the order written: One, Two, Three. The programs are sorted by name, so program 2 is
    // "Two", which is files[1].
    juce::Array<juce::File> files;
    HostDisplay display;
};
} // namespace

TEST_F (ProcessorPresetLibraryTest, ProgramsAreTheLibrarysEntriesInListOrder)
{
    const auto processor = adoptedProcessor();
    EXPECT_GT (display.programUpdates, 0) << "an adoption updates the host's program list";

    EXPECT_EQ (processor->getProgramName (0), "One");
    EXPECT_EQ (processor->getProgramName (1), "Three");
    EXPECT_EQ (processor->getProgramName (2), "Two");
    EXPECT_EQ (processor->getProgramName (3), "- INIT -");

    processor->setCurrentProgram (2);
    EXPECT_EQ (processor->getPresetManager().getCurrentPresetFile(), files[1]);
    EXPECT_EQ (processor->getCurrentProgram(), 2);

    processor->setCurrentProgram (4095);
    EXPECT_EQ (processor->getPresetManager().getLastPresetLocation(), processor->getPresetManager().getDefaultPresetFile())
        << "a program beyond the list asks for the default sound";
    processor->removeListener (&display);
}

// A host restores a project whose edited sound names a preset and then shows
// the program it stored with the project, before the library has announced
// the restore: the preset file is not read again over the restored sound.
TEST_F (ProcessorPresetLibraryTest, TheRestoredSoundsProgramShownAgainKeepsTheRestoredSound)
{
    const auto processor = adoptedProcessor();
    auto& manager = processor->getPresetManager();
    auto& outGain = *processor->outGain;

    processor->setCurrentProgram (2);
    outGain.setValueNotifyingHost (outGain.realToNormalised (-20.0f));
    const auto project = pyx::test::stateOf (*processor); // "Two", edited
    // Moves to "One", so that the restore has to bring program 2 back and the check below cannot
    // pass on a leftover value.
    processor->setCurrentProgram (0);

    // The join ends the restore before the checks, and no message loop has run by then, so the
    // program number must come from the restore itself.
    std::thread ([&] { processor->setStateInformation (project.getData(), (int) project.getSize()); }).join();
    EXPECT_EQ (processor->getCurrentProgram(), 2) << "the host is told the restored sound's program at once";
    processor->setCurrentProgram (2);
    // Gives the restore's pending messages time to run, so a late reload would show in the checks
    // below.
    pyx::test::runMessageLoopFor (100);

    EXPECT_EQ (manager.getCurrentPresetFile(), files[1]);
    EXPECT_NEAR (outGain.getRealValue(), -20.0f, 0.01f) << "the preset was read again over the restored sound";
    EXPECT_TRUE (manager.getHasBeenModified());
    processor->removeListener (&display);
}
