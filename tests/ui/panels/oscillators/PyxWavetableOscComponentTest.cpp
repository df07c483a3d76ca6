/*
 * Tests the oscillator panel: the table button's text, the HD and 3D lights, the knobs that depend
 * on the table, and the FM source buttons. Tables reach the panel in two ways, either reported
 * directly to the oscillator's listeners or loaded by the synth from a file. The panel shows news
 * after the message loop has run, so the tests wait before they look.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/panels/oscillators/PyxWavetableOscComponent.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using pyx::test::findNamed;

// Uses the second oscillator. The order of the members counts: the panel is built from the
// processor, and the button reference points into the panel, so it is valid just as long as the
// panel lives.
struct WavetablePanel : ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    PyxWavetableOscData& data = processor->synth.oscData[1];
    std::unique_ptr<PyxWavetableOscComponent> panel = makePanel (1);
    juce::Button& tableButton = *findNamed<juce::Button> (*panel, "oscWavetableComboBox");
    juce::File folder = pyx::test::makeTestFolder ("wavetablePanel");

    std::unique_ptr<PyxWavetableOscComponent> makePanel (int index)
    {
        return std::make_unique<PyxWavetableOscComponent> (*processor, index, processor->mainOscParameters[(size_t) index],
                                                           processor->synth.oscData[(size_t) index]);
    }

    // A loaded table reported as the loader reports it.
    void install (const juce::String& relativePath, bool is3D)
    {
        // Different lengths of ramp serve as tables; the tests look at names and flags, not at the
        // sound.
        const auto file = pyx::test::writeMonoFile (folder.getChildFile (relativePath), pyx::test::ramp (4096));
        PyxWavetable::Ptr table (new PyxWavetable (file, is3D));
        table->load();
        // The lock covers both the new pointer and the calls to the listeners, so the table and
        // the report of it stay together for other threads that take the lock.
        const juce::ScopedLock sl (data.lock);
        data.wavetable = table;

        for (auto* listener : data.listeners)
            listener->wavetableChanged (data, table);
    }

    // Lets messages posted by the panel arrive. It is a fixed wait, for cases where there is no
    // single condition to wait for.
    void settle()
    {
        pyx::test::runMessageLoopFor (30);
    }
};

TEST_F (WavetablePanel, EachOscillatorOffersTheOtherOscillatorsAsFmSources)
{
    for (int index = 0; index < 3; ++index)
    {
        auto other = makePanel (index);
        const auto prefix = "osc" + juce::String (index + 1) + "FMSource";
        juce::String shown;

        for (auto suffix : { "Osc2Button", "Osc3Button", "SubButton" })
            shown << (findNamed (*other, prefix + suffix)->isVisible() ? "1" : "0");

        // The digits stand for the Osc2, Osc3 and Sub buttons. The first oscillator shows Osc2 and
        // Osc3, the second Osc3 and Sub, and the third just Sub.
        EXPECT_EQ (shown, juce::StringArray ({ "110", "011", "001" })[index]) << index;
    }
}

TEST_F (WavetablePanel, ShowsLoadingUntilTheTableArrivesThenItsName)
{
    const auto file = pyx::test::writeMonoFile (folder.getChildFile ("Glass Pad.wav"), pyx::test::ramp (2048));

    // Neither call concerns this panel: the first names another oscillator, the second a folder
    // instead of a file. The text must therefore stay "NONE".
    panel->tableFileChosen (0, file);
    panel->tableFileChosen (1, folder);
    EXPECT_EQ (tableButton.getButtonText(), "NONE");

    panel->tableFileChosen (1, file);
    EXPECT_EQ (tableButton.getButtonText(), "Loading...");

    // The button leaves "Loading..." when a table is reported, and shows the file name in capitals
    // without its extension.
    install ("Glass Pad.wav", false);
    settle();
    EXPECT_EQ (tableButton.getButtonText(), "GLASS PAD");
}

// An arrow step can land on the table already playing (a folder of one
// table, or its plain name while its "HD" variant plays): the synth loads
// nothing and reports nothing, so the button must not wait for a table.
TEST_F (WavetablePanel, AStepOntoThePlayingTableNamesItAtOnce)
{
    auto& synth = processor->synth;
    const auto plain = pyx::test::writeMonoFile (folder.getChildFile ("Glass Pad.wav"), pyx::test::ramp (2048));
    pyx::test::writeMonoFile (folder.getChildFile ("HD/Glass Pad.wav"), pyx::test::ramp (4096));

    // The first pass plays the plain file. In the second, the HD setting is on and the folder has
    // an HD file of the same name, yet the plain path must still count as playing.
    for (const auto hdOn : { false, true })
    {
        synth.hdTables = hdOn;
        synth.setWavetable (1, plain.getFullPathName());
        // Loading happens in the background, so the test waits until the synth confirms the table;
        // otherwise the step below would not land on a playing one.
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return synth.playsWavetable (1, plain.getFullPathName()); }));
        settle();
        ASSERT_EQ (tableButton.getButtonText(), "GLASS PAD");

        // As the editor does with a chosen file: the panel hears first, then the synth.
        panel->tableFileChosen (1, plain);
        synth.setWavetable (1, plain.getFullPathName());
        settle();
        EXPECT_EQ (tableButton.getButtonText(), "GLASS PAD") << (hdOn ? "HD" : "plain");

        // Moves on to another table, so the second pass has to load again instead of finding the
        // path already playing.
        synth.setWavetable (1, PyxSynth::getDefaultWavetableFile().getFullPathName());
    }
}

TEST_F (WavetablePanel, AFileThatFailsToDecodeIsNamedAsFailedAndNotKeptInTheState)
{
    auto& synth = processor->synth;
    const auto playing = pyx::test::writeMonoFile (folder.getChildFile ("Glass Pad.wav"), pyx::test::ramp (2048));
    synth.setWavetable (1, playing.getFullPathName());
    // A good table must be playing first, as the failure below is expected to leave it in place.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return tableButton.getButtonText() == "GLASS PAD"; }));
    const auto bad = folder.getChildFile ("Notes.wav");
    bad.replaceWithText ("not audio");

    panel->tableFileChosen (1, bad);
    synth.setWavetable (1, bad.getFullPathName());
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return tableButton.getButtonText() == "LOAD FAILED: NOTES"; }));
    // The kept path is the one still playing, so a saved state would not bring back a file that
    // cannot be decoded.
    EXPECT_EQ (synth.mainOscFiles[1], playing.getFullPathName());
    EXPECT_FALSE (pyx::test::stateXmlOf (*processor)->toString().contains ("Notes.wav"));
}

TEST_F (WavetablePanel, ThreeDimensionalTablesShowMorphAndHdNeedsTheSettingAndTheFolder)
{
    struct Case
    {
        const char* path;
        bool is3D, hdOn, hdLit;
    };

    // The HD light needs both the setting and the folder "HD": the second case lacks the setting,
    // the third has the folder in small letters, and the fourth has neither that folder nor a flat
    // table.
    for (const auto& c : { Case { "HD/Saw.wav", false, true, true }, Case { "HD/Saw.wav", false, false, false },
                           Case { "hd/Saw.wav", false, true, false }, Case { "3D Sweep.wav", true, true, false } })
    {
        // Set before the table is reported, so the panel sees the setting when it handles the
        // news.
        processor->synth.hdTables = c.hdOn;
        install (c.path, c.is3D);
        settle();

        EXPECT_EQ (findNamed<juce::Button> (*panel, "hdButton")->getToggleState(), c.hdLit) << c.path;
        EXPECT_EQ (findNamed<juce::Button> (*panel, "3DButton")->getToggleState(), c.is3D) << c.path;
        EXPECT_EQ (findNamed (*panel, "morphKnob")->isVisible(), c.is3D) << c.path;
        // The morph knob and the phase title exclude each other: a 3D table shows the first, a
        // flat one the second.
        EXPECT_EQ (findNamed (*panel, "phaseKnobTitle")->isVisible(), ! c.is3D) << c.path;
    }
}

TEST_F (WavetablePanel, BypassFromAnotherThreadDisablesTheFilterMixOnTheMessageThread)
{
    auto& filterMix = *findNamed (*panel, "filterMixKnob");
    // The threads get a copy of this pointer to the parameter, which belongs to the processor and
    // so outlives the panel.
    auto* bypass = processor->mainOscParameters[1].mixer.filterBypass;

    // After the join the value is set, but the knob may change just on the message thread, so the
    // loop has to run before it is disabled.
    std::thread ([bypass] { bypass->setValueNotifyingHost (1.0f); }).join();
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! filterMix.isEnabled(); }, 1000));

    std::thread ([bypass] { bypass->setValueNotifyingHost (0.0f); }).join();
    // The second change is left undelivered on purpose. Running the loop afterwards shows that no
    // late update reaches the destroyed panel; the references into it must not be used from here
    // on.
    panel.reset(); // the pending update dies with the panel
    settle();
}
} // namespace
