/*
 * Builds the whole plugin through its factory function and checks it as a host would: parameter
 * order and definitions, saved state, bus layouts, preparation on another thread, stored settings
 * and the preset's modified flag. Each test creates its own processors, so nothing carries over in
 * memory. The settings file outlives a processor, though, and the two settings tests depend on
 * that: they destroy one instance, then look at what the next one reads.
 */
#include "core/PyxAudioProcessor.h"
#include "support/ParameterDefinitions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// The factory hands back an owning raw base pointer, so it goes straight into a unique_ptr. The
// downcast is unchecked and holds only if the linked factory creates a PyxAudioProcessor.
std::unique_ptr<PyxAudioProcessor> makeProcessor()
{
    return std::unique_ptr<PyxAudioProcessor> (static_cast<PyxAudioProcessor*> (createPluginFilter()));
}

// The result of the cast is dereferenced without a test, so the index must be in range and the
// parameter a PluginParameter.
PluginParameter& parameterAt (const juce::AudioProcessor& processor, int index)
{
    return *dynamic_cast<PluginParameter*> (processor.getParameters()[index]);
}

PluginParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* p = dynamic_cast<PluginParameter*> (parameter); p != nullptr && p->getParameterID() == id)
            return p;

    return nullptr;
}

// One run of consecutive host parameters: its first and last IDs and its size.
struct Section
{
    const char* first;
    const char* last;
    int count;
};

// Row order is host index order: the first section takes indices 0 to 28, soloOsc1 starts at 29,
// and the counts add up to 475. Adding or removing a parameter shifts every later index, so the
// count of its section must change here too.
const Section hostOrder[] = {
    { "soloOsc0", "morphVelocityOsc0", 29 },
    { "soloOsc1", "morphVelocityOsc1", 29 },
    { "soloOsc2", "morphVelocityOsc2", 29 },
    { "soloSamplerOsc0", "loopSamplerOsc0", 22 },
    { "soloSamplerOsc1", "loopSamplerOsc1", 22 },
    { "soloSamplerOsc2", "loopSamplerOsc2", 22 },
    { "typeFilter0", "KeyTrackFilter0", 7 },
    { "typeFilter1", "KeyTrackFilter1", 7 },
    { "typeLFO0", "syncLFO0", 10 },
    { "typeLFO1", "syncLFO1", 10 },
    { "typeLFO2", "syncLFO2", 10 },
    { "AmpEnvStyle", "AmpEnvVelocity", 7 },
    { "FilterEnvStyle", "FilterEnvVelocity", 7 },
    { "ModEnv1Style", "ModEnv1Amount", 8 },
    { "ModEnv2Style", "ModEnv2Amount", 8 },
    { "ModEnv3Style", "ModEnv3Amount", 8 },
    { "ModEnv4Style", "ModEnv4Amount", 8 },
    { "GEnv0Amount", "GEnv0Sync", 7 },
    { "GEnv1Amount", "GEnv1Sync", 7 },
    { "GEnv2Amount", "GEnv2Sync", 7 },
    { "filtersParallel", "EnvDrift", 5 },
    { "arp_seq_length", "arp_swing", 9 },
    { "chord_strum_direction", "qord_multimode_on", 5 },
    { "filter1Q", "SendFx2Ctrl8", 118 },
    { "EqActive", "internalParam", 18 },
    { "vcoOsc0", "MSwidthOsc0", 9 },
    { "vcoOsc1", "MSwidthOsc1", 9 },
    { "vcoOsc2", "MSwidthOsc2", 9 },
    { "vcoSamplerOsc0", "MSwidthSamplerOsc0", 9 },
    { "vcoSamplerOsc1", "MSwidthSamplerOsc1", 9 },
    { "vcoSamplerOsc2", "MSwidthSamplerOsc2", 9 },
    { "prePostGainFilter0", "prePostGainFilter1", 2 },
};
} // namespace

TEST (PyxAudioProcessorParameters, TheHostSeesEverySectionInConstructionOrder)
{
    auto processor = makeProcessor();
    int index = 0;

    for (const auto& section : hostOrder)
    {
        SCOPED_TRACE (section.first);
        ASSERT_LE (index + section.count, processor->getParameters().size());
        EXPECT_EQ (parameterAt (*processor, index).getParameterID(), section.first);
        EXPECT_EQ (parameterAt (*processor, index + section.count - 1).getParameterID(), section.last);
        index += section.count;
    }

    // Equality rather than an upper bound also catches a parameter appended after the last row.
    EXPECT_EQ (index, processor->getParameters().size()) << "nothing is registered after the filter gains";
}

TEST (PyxAudioProcessorParameters, ProcessorLevelDefinitions)
{
    using pyx::test::ExpectedParameter;
    // The last two columns pair a normalised value with the text it should show. Portamento at 0.5
    // reads 500 and not 5000 although its range is 0 to 10000, so that range is skewed. Numeric
    // text is the number, a space and the unit, which leaves a trailing space where the unit is
    // empty.
    const ExpectedParameter rows[] = {
        { "filtersParallel", "Filters Parallel", 0, 1, 0, "", true, 1.0f, "parallel" },
        { "FilterMasterFreq", "Filter Master Freq", 20, 20000, 300, "Hz", true, 0.5f, "300.00 Hz" },
        { "FilterMasterRes", "Filter Master Res", 0.25f, 40, 0.25f, "", true, 0.0f, "0.25 " },
        { "ArpOnOff", "Arp On Off", 0, 1, 0, "", true, 1.0f, "active" },
        { "EnvDrift", "Env Drift", 0, 100, 0, "%", true, 0.5f, "50.00 %" },
        { "EqActive", "Eq Active", 0, 1, 0, "", true, 0.0f, "bypassed" },
        { "QordActive", "QORD Active", 0, 1, 0, "", true, 0.0f, "bypassed" },
        { "macro4", "Macro 4", 0, 100, 0, "", true, 0.25f, "25.00 " },
        { "portamento", "Portamento", 0, 10000, 0, "", true, 0.5f, "500.00 " },
        { "pitchWheel", "Pitch Wheel", -100, 100, 0, "%", true, 0.5f, "0.00 %" },
        { "modWheel", "Mod Wheel", 0, 127, 0, "%", true, 1.0f, "127.00 %" },
        { "bendRange", "Bend Range", 1, 24, 1, "", true, 1.0f, "24 " },
        { "poly", "Poly", 1, 32, 32, "", true, 0.0f, "1 " },
        { "keytrackCenter", "Keytrack Center", 0, 127, 64, "", true, 1.0f, "127 " },
        { "outGain", "Output Gain", -61, 0, 0, "dB", true, 0.0f, "-inf" },
        { "internalParam", "--", 0, 1, 0, "", false, 1.0f, "1.00 " },
        { "prePostGainFilter1", "Filter 2 Gain", -48, 48, 0, "dB", true, 0.75f, "24.00 dB" },
    };

    auto processor = makeProcessor();

    for (const auto& row : rows)
    {
        auto* parameter = findParameter (*processor, row.id);
        ASSERT_NE (parameter, nullptr) << row.id;
        pyx::test::expectDefinition (*parameter, row);
    }

    // The silence text depends on the rounded value: -60.6 dB is above the minimum of -61 but
    // rounds to it.
    EXPECT_EQ (processor->outGain->getText (processor->outGain->realToNormalised (-60.6f), 0), "-inf")
        << "every value that rounds to the minimum is silent";
    // Compares addresses: the processor's own pointer must be the very object the host list holds.
    // Index 1 is the filter shown as Filter 2.
    EXPECT_EQ (processor->filterParameters[1].prePostGain, findParameter (*processor, "prePostGainFilter1"));
}

TEST (PyxAudioProcessorParameters, OnlyMacrosAreGlobalAmongTheProcessorLevelDestinations)
{
    auto processor = makeProcessor();

    for (auto* macro : processor->macros)
    {
        // A macro is both a destination and a source, and each base has its own isGlobal, so the
        // name has to be qualified to pick one.
        EXPECT_TRUE (macro->PyxModulationDestination::isGlobal);
        EXPECT_TRUE (macro->PyxModulationSource::isGlobal);
    }

    for (auto* perVoice : { processor->FilterMasterFreq, processor->FilterMasterRes,
                            processor->filterParameters[0].prePostGain, processor->filterParameters[1].prePostGain })
        EXPECT_FALSE (perVoice->isGlobal) << perVoice->getParameterID();

    EXPECT_EQ (processor->filterParameters[0].prePostGain->idName, "Filter 1 PrePostGain");
}

TEST (PyxAudioProcessorParameters, MidiLearnIndicesMatchHostIndices)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);

    // The last parameter shows an offset between the learner's list and the host's: one entry
    // extra or left out before it would move it.
    auto& last = parameterAt (*processor, processor->getParameters().size() - 1);
    processor->midiLearn->learnControllerForArmedParameter (last.getParameterID(), 21);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // Value 127 maps to 127/127 = 1.0. The parameter defaults to 0 dB in a range of -48 to 48,
    // which is 0.5, so 1.0 shows that the message arrived.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, 127), 0);
    processor->processBlock (buffer, midi);

    EXPECT_FLOAT_EQ (last.getValue(), 1.0f);
}

TEST (PyxAudioProcessorState, EveryParameterSurvivesASaveAndRestoreIntoANewInstance)
{
    auto source = makeProcessor();
    // A fixed seed yields the same values on every run, so a failure can be repeated.
    juce::Random random (7);

    for (auto* parameter : source->getParameters())
        parameter->setValue (random.nextFloat());

    juce::MemoryBlock blob;
    source->getStateInformation (blob);

    auto restored = makeProcessor();
    restored->setStateInformation (blob.getData(), (int) blob.getSize());

    ASSERT_EQ (restored->getParameters().size(), source->getParameters().size());

    for (int i = 0; i < source->getParameters().size(); ++i)
    {
        auto& before = parameterAt (*source, i);
        auto& after = parameterAt (*restored, i);
        SCOPED_TRACE (before.getParameterID());
        // Compares real values with a tolerance of a thousandth of the range, never below 0.001: a
        // range of 0 to 10000 allows 10, a range of 0 to 1 allows 0.001. This leaves room for
        // rounding in the saved form.
        EXPECT_NEAR (after.normalisedToReal (after.getValue()), before.normalisedToReal (before.getValue()),
                     1.0e-3f * std::max (1.0f, std::abs (before.getMaximum() - before.getMinimum())));
    }
}

TEST (PyxAudioProcessorHost, AnswersTheHostsQuestions)
{
    auto processor = makeProcessor();

    EXPECT_EQ (processor->getTailLengthSeconds(), 100.0);
    EXPECT_EQ (processor->getNumPrograms(), 4096);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (4095), "- INIT -");
    EXPECT_EQ (processor->getVersionString(), "2.5.0");
    EXPECT_EQ (processor->getStateTagName(), "PYX2");
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_TRUE (processor->hasEditor());

    // Declared after the processor and therefore destroyed before it, as an editor refers to its
    // processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    EXPECT_NE (editor, nullptr);
}

TEST (PyxAudioProcessorHost, AcceptsStereoOutputWithUpToTwoInputChannels)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool supported;
    };

    // The refused rows each break one rule: three input channels, a mono output, no output at all.
    // A disabled input is accepted, so the plugin can run without audio input.
    const Case cases[] = {
        { Set::disabled(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::createLCR(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::disabled(), false },
    };

    auto processor = makeProcessor();

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor->checkBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

// The host prepares on its own thread, outside the callback lock, while a
// sound may be read on another: the preparation waits until the read is done.
TEST (PyxAudioProcessorHost, PreparingForAnotherRateWaitsForASoundBeingRead)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (44100.0, 512);
    std::atomic<bool> prepared { false };
    std::thread host;

    {
        // Held until the closing brace. Joining inside this block would deadlock, because the
        // thread waits for this guard while the test waits for the thread.
        const PluginPresetManager::ScopedRestore reading (processor->getPresetManager());
        host = std::thread ([&] { processor->prepareToPlay (96000.0, 1024); prepared = true; });
        // The flag is set after prepareToPlay returns, so it stays false as long as that call is
        // blocked; the pause gives the thread time to get there.
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        // An ASSERT here would return with the thread still joinable, and destroying a joinable
        // std::thread ends the program.
        EXPECT_FALSE (prepared) << "prepared while a sound was read";
    }

    host.join();
    EXPECT_TRUE (prepared);
}

TEST (PyxAudioProcessorSettings, TheHdSwitchIsCreatedOnceAndKeptWhenSet)
{
    auto first = makeProcessor();
    // The fallback is the opposite of the expected value, here and below, so a missing key fails
    // the check instead of passing through its default.
    EXPECT_TRUE (first->settings.getBoolValue ("hdOn", false));
    first->settings.setValue ("hdOn", false);
    first.reset(); // the last instance saves the settings file

    auto second = makeProcessor();
    EXPECT_FALSE (second->settings.getBoolValue ("hdOn", true));
    // Removes the stored false so that a later processor creates the switch anew.
    second->settings.removeValue ("hdOn");
}

TEST (PyxAudioProcessorPresets, EditsOutsideParametersMarkThePresetModified)
{
    auto processor = makeProcessor();
    auto& manager = processor->getPresetManager();

    const std::function<void()> edits[] = {
        [&] { processor->synth.onModified(); },
        [&] { processor->macroManager.setCustomMacroName (2, "Wobble"); },
        [&] { processor->synth.modMatrixTree->tree.setProperty ("edited", 1, nullptr); },
    };

    for (const auto& edit : edits)
    {
        // Cleared before each edit; otherwise the first edit's flag would make the later checks
        // pass.
        manager.setHasBeenModified (false);
        edit();
        EXPECT_TRUE (manager.getHasBeenModified());
    }

    manager.setHasBeenModified (false);
    processor->loading = true;
    processor->synth.onModified();
    processor->loading = false;
    EXPECT_FALSE (manager.getHasBeenModified()) << "edits made while a state loads do not count";
}

TEST (PyxAudioProcessorPresets, AParameterChangeAnnouncedToTheHostMarksThePresetModified)
{
    auto processor = makeProcessor();
    auto& manager = processor->getPresetManager();
    auto& gain = *processor->outGain;

    juce::MemoryBlock blob;
    processor->getStateInformation (blob);
    const auto preset = pyx::test::sharedSupportRoot().getChildFile ("Edited.SndPr");
    juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize())->writeTo (preset);
    manager.setCurrentPresetFile (preset);
    const auto presetGain = gain.getValue();
    ASSERT_FALSE (manager.getHasBeenModified());

    processor->loading = true;
    gain.setValueNotifyingHost (0.25f);
    processor->loading = false;
    EXPECT_FALSE (manager.getHasBeenModified()) << "values set while a state loads do not count";

    gain.setValueNotifyingHost (0.5f);
    EXPECT_TRUE (manager.getHasBeenModified());

    processor->getStateInformation (blob);
    EXPECT_TRUE (juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize())
                     ->getBoolAttribute ("HasBeenModified"));

    // The file is already the current one, so the manager must load it again instead of returning
    // early: the gain goes from 0.5 back to the preset's value and the flag is cleared.
    manager.setCurrentPresetFile (preset);
    EXPECT_FLOAT_EQ (gain.getValue(), presetGain) << "choosing the edited preset again reloads it";
    EXPECT_FALSE (manager.getHasBeenModified());
    preset.deleteFile();
}

TEST (PyxAudioProcessorSettings, ALearnedControllerSurvivesARestart)
{
    {
        auto processor = makeProcessor();
        processor->midiLearn->learnControllerForArmedParameter ("outGain", 7);
    } // closed before the settings were saved asynchronously

    auto reopened = makeProcessor();
    EXPECT_EQ (reopened->midiLearn->getControllerForParameter ("outGain"), 7);
    // Unbinds it again, since the settings outlive this test and later processors would read the
    // mapping.
    reopened->midiLearn->removeParameterMapping ("outGain");
}
