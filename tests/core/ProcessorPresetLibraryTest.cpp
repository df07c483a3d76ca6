#include "core/PyxAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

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
        auto writer = pyx::test::makeProcessor();
        for (const auto* name : { "One", "Two", "Three" })
            files.add (pyx::test::writeSoundPreset (*writer, juce::String ("User/Mine/") + name));
    }

    void TearDown() override { PyxAudioProcessor::getSoundPresetsFolder().deleteRecursively(); }

    std::unique_ptr<PyxAudioProcessor> adoptedProcessor()
    {
        auto processor = pyx::test::makeProcessor();
        processor->addListener (&display);
        processor->prepareToPlay (44100.0, 512); // a host tells an active instance's programs
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] {
            return processor->presetsList->getGeneration() > 0 && display.programUpdates > 0;
        }));
        return processor;
    }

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
