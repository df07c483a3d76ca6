/*
 * Builds the portamento, master and mixer panels on a real processor and checks what their
 * controls do to parameters and to the undo history. Values set with a synchronous notification
 * can be checked at once, whereas triggered clicks need the message loop first. Each test gets a
 * fresh processor from the fixture, and the panels are locals that go before it.
 */
#include "ui/editor/panels/PyxMasterComponent.h"
#include "ui/editor/panels/PyxOscMixerComponent.h"
#include "ui/editor/panels/PyxPortamentoComponent.h"

#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
struct PerformancePanelsTest : public ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
};

TEST_F (PerformancePanelsTest, ThePortamentoKnobStaysOutOfTheUndoHistory)
{
    PyxPortamentoComponent panel (*processor);
    auto& undo = processor->undoManager;
    // Empties the history first, so that canUndo answers for the knob alone.
    undo.clearUndoHistory();

    panel.portamentoKnob.setValue (250.0, juce::sendNotificationSync);
    EXPECT_NEAR (processor->portamento->getRealValue(), 250.0f, 0.5f);
    EXPECT_FALSE (undo.canUndo());

    // The bend range knob is the counterpart: the same kind of change, but one that must be
    // undoable.
    undo.beginNewTransaction();
    panel.bendRangeKnob.setValue (12.0, juce::sendNotificationSync);
    EXPECT_TRUE (undo.canUndo());

    undo.clearUndoHistory();
    panel.legatoButton->getButton().triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_TRUE (undo.canUndo());
    EXPECT_FALSE (panel.portamentoKnob.isTextBoxEditable());
}

TEST_F (PerformancePanelsTest, ThePitchWheelSpringsBackAndTheModWheelStays)
{
    PyxPortamentoComponent panel (*processor);

    // Both wheels get the same upward drag, from y 50 to y 10 on a height of 100, so the different
    // end values come from the wheels themselves.
    for (auto* wheel : { &panel.pitchWheel, &panel.modWheel })
    {
        wheel->setSize (30, 100);
        pyx::test::dragThrough (*wheel, { 15.0f, 50.0f }, { juce::Point<float> (15.0f, 30.0f), juce::Point<float> (15.0f, 10.0f) });
    }

    pyx::test::runMessageLoopFor (50);
    EXPECT_FLOAT_EQ (processor->pitchWheel->getRealValue(), 0.0f);
    EXPECT_GT (processor->modWheel->getRealValue(), 10.0f);
}

TEST_F (PerformancePanelsTest, TheMasterBypassSwitchIsInvertedAndUndoable)
{
    PyxMasterComponent master (*processor);
    // The switch shows the opposite of the parameter: equaliser on (1) means bypass off, and a
    // click gives 0 with the switch lit.
    auto& equaliserOn = *processor->EqActive;
    equaliserOn.setValueNotifyingHost (1.0f);
    processor->undoManager.clearUndoHistory();
    auto editClicks = 0;
    master.onEditEqualiser = [&] { ++editClicks; };

    master.masterBypassEQButton->getButton().triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (equaliserOn.getValue(), 0.0f);
    EXPECT_TRUE (master.masterBypassEQButton->getButton().getToggleState());

    processor->undoManager.undo();
    EXPECT_EQ (equaliserOn.getValue(), 1.0f);

    master.masterEditEQButton.triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (editClicks, 1);
    // Names count from 1 and the array from 0.
    EXPECT_EQ (master.eqKnobs[3]->getName(), "eqKnob4");
}

TEST_F (PerformancePanelsTest, MixerStripsAreBuiltFromTheLastOscillatorToTheFirst)
{
    PyxOscMixerComponent mixer (&processor->undoManager);
    mixer.addOscillatorStrips (*processor);

    juce::StringArray sliders, buttons;

    for (auto* s : mixer.stripSliders)
        sliders.add (s->getName());

    for (auto* b : mixer.stripButtons)
        buttons.add (b->getName());

    // Cuts the list before the first sampler strip, which leaves the three wavetable strips, each
    // with gain before pan.
    EXPECT_EQ (sliders.joinIntoString (" ").upToFirstOccurrenceOf (" samplerGain3", false, false),
               "wavetableGain3 wavetablePan3 wavetableGain2 wavetablePan2 wavetableGain1 wavetablePan1");
    // Each strip adds solo, then mute. Six strips give indices 0 to 11, so 11 is the mute of the
    // last strip, sampler 1, whose meter has index 5.
    EXPECT_EQ (buttons[0] + " " + buttons[1] + " " + buttons[11], "wavetableSolo3 wavetableMute3 samplerMute1");
    EXPECT_EQ (mixer.stripMeters[5]->right->getName(), "samplerMeter1Right");
    // Oscillator 3 is built first and has parameter index 2.
    EXPECT_EQ (mixer.stripSliders[0]->getParameter(), processor->mainOscParameters[2].mixer.oscGain);
}
} // namespace
