/*
 * Tests the parameter sliders through mouse events, their number box and their text conversion. An
 * edit goes from the slider to the parameter as an undoable action, and a drag is also wrapped in
 * one host gesture; a change of the parameter comes back to the slider. Listeners count the
 * gestures, and the undo manager shows how edits are grouped. The number box opens through the
 * message loop, so tests that look for it must run that loop first.
 */
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/parameters/FxSlider.h"
#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/PortamentoParamSlider.h"

#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"

#include "support/MessageLoop.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
// Counts the host gestures of a parameter.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // Begins and ends are counted apart, so that a gesture left open would show.
    void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }
    int begun = 0, ended = 0;
};

// A 0..1 parameter of five steps.
struct FiveStepLevel : FloatParameter
{
    FiveStepLevel() : FloatParameter ("l", "Level", {}, 0.0f, 1.0f, 0.0f) {}
    // Five steps have four gaps, which gives the slider an interval of 1 / 4 = 0.25.
    int getNumSteps() const override { return 5; }
};

TEST (ParamSliderTest, SteppedParameterSetsTheIntervalAndQuarterStepChangesAreNotShown)
{
    FiveStepLevel level;
    ParamSlider slider (&level, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
    EXPECT_DOUBLE_EQ (slider.getInterval(), 0.25);

    struct Case { float value; double shown; };
    // A quarter of a step is 0.0625, so 0.05 and 0.0624 are not shown. 0.1 is past that but still
    // snaps to 0, as 0.1 / 0.25 = 0.4. 0.2 is 0.8 of a step and snaps to 0.25; 0.9 is 3.6 steps
    // and snaps to 1.0.
    const Case cases[] = { { 0.05f, 0.0 }, { 0.0624f, 0.0 }, { 0.1f, 0.0 }, { 0.2f, 0.25 }, { 0.9f, 1.0 } };

    for (const auto& c : cases)
    {
        // Puts the slider back to 0 without writing to the parameter, so each case starts from the
        // same shown value.
        slider.setValue (0.0, juce::dontSendNotification);
        level.setValue (c.value);
        EXPECT_DOUBLE_EQ (slider.getValue(), c.shown) << c.value;
    }
}

TEST (ParamSliderTest, ADragIsOneUndoTransactionWithOneActionPerStep)
{
    IntParameter steps ("s", "Steps", 0, 10, 0, 1, {});
    GestureCounter gestures;
    steps.addListener (&gestures);
    juce::UndoManager undo;
    ParamSlider slider (&steps, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, &undo);
    slider.setBounds (0, 0, 40, 40);
    // 100 pixels cover the whole range, so each move of 10 pixels below is one of the ten steps.
    slider.setMouseDragSensitivity (100);
    slider.setPopupDisplayEnabled (false, false, nullptr);   // the bubble needs a desktop window

    juce::Array<juce::Point<float>> points;
    for (int i = 1; i <= 10; ++i)
        points.add ({ 20.0f, 20.0f - 10.0f * (float) i });

    pyx::test::dragThrough (slider, { 20.0f, 20.0f }, points);

    EXPECT_FLOAT_EQ (steps.getValue(), 1.0f);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 10);
    // Ten actions of 10 units each; the undo manager uses these units to limit its history.
    EXPECT_EQ (undo.getNumberOfUnitsTakenUpByStoredCommands(), 100);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);

    // A single undo takes back all ten steps, and the slider follows the parameter to 0.
    undo.undo();
    EXPECT_FLOAT_EQ (steps.getValue(), 0.0f);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);
    EXPECT_FALSE (undo.canUndo());
    // The listener is destroyed before the parameter, so it has to be removed.
    steps.removeListener (&gestures);
}

TEST (ParamSliderTest, ModifiedClicksNeitherDragNorEdit)
{
    FloatParameter level ("l", "Level", {}, 0.0f, 1.0f, 0.5f);
    GestureCounter gestures;
    level.addListener (&gestures);
    juce::UndoManager undo;

    juce::Component top;
    top.setSize (400, 400);
    // A plain click near the right end of a linear slider would jump to that place, so an
    // unchanged 0.5 shows that the modified clicks were kept from the drag.
    ParamSlider slider (&level, juce::Slider::LinearHorizontal, juce::Slider::NoTextBox, &undo);
    top.addAndMakeVisible (slider);
    slider.setBounds (10, 10, 100, 20);

    using Mods = juce::ModifierKeys;
    const Mods mods[] = { Mods (Mods::leftButtonModifier | Mods::ctrlModifier),
                          Mods (Mods::rightButtonModifier),
                          Mods (Mods::leftButtonModifier | Mods::altModifier) };

    for (auto m : mods)
        pyx::test::click (slider, { 90.0f, 10.0f }, m);

    EXPECT_FLOAT_EQ (level.getValue(), 0.5f);
    EXPECT_EQ (gestures.begun, 0);
    EXPECT_FALSE (undo.canUndo());

    // The alt-click opened the number box over the top-level component.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&top] { return top.getNumChildComponents() > 1; }, 1000));
    // Child 0 is the slider, so the call-out is child 1, and its own first child is the number
    // box.
    auto* callOut = dynamic_cast<juce::CallOutBox*> (top.getChildComponent (1));
    ASSERT_NE (callOut, nullptr);
    ASSERT_NE (dynamic_cast<ParamSlider::NumberControl*> (callOut->getChildComponent (0)), nullptr);
    level.removeListener (&gestures);
}

TEST (ParamSliderTest, NumberBoxEditsJoinTheCurrentTransactionWithoutAGesture)
{
    FloatParameter level ("l", "Level", {}, 0.0f, 10.0f, 0.0f);
    GestureCounter gestures;
    level.addListener (&gestures);
    juce::UndoManager undo;
    ParamSlider slider (&level, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, &undo);

    undo.beginNewTransaction();
    // Stands for an earlier edit: it moves the parameter from 0 to 0.1 and leaves the transaction
    // open for the number box to join.
    undo.perform (new PluginParameter::ModifyParamAction (&level, 0.1f, level.getValue()));

    ParamSlider::NumberControl box (slider);
    // The box opens on the real value, 0.1 of the range 0 to 10.
    EXPECT_NEAR (box.getValue(), 1.0, 1.0e-6);
    EXPECT_EQ (box.getTextFromValue (5.0), slider.getTextFromValue (5.0));
    box.setValue (5.0, juce::sendNotificationSync);

    EXPECT_FLOAT_EQ (level.getValue(), 0.5f);
    // The earlier action and the box's edit, so one undo would take back both.
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 2);
    EXPECT_EQ (gestures.begun, 0);
    level.removeListener (&gestures);
}

TEST (ParamSliderTest, TextEntryUsesTheNamedValuesThenTheParametersParser)
{
    IntParameter mode ("m", "Mode", 0, 3, 1, 1, {});
    mode.valueTexts = { { 0, "Off" }, { 3, "Max" } };
    ParamSlider slider (&mode, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);

    EXPECT_DOUBLE_EQ (slider.getValueFromText ("Off"), 0.0);
    EXPECT_DOUBLE_EQ (slider.getValueFromText ("Max"), 3.0);
    // "2" is not among the named values, so it is parsed as a number.
    EXPECT_DOUBLE_EQ (slider.getValueFromText ("2"), 2.0);
    EXPECT_EQ (slider.getTextFromValue (0.0), "Off");
}

// The slider writes values in the editor's units and reads them back, so a
// number box opened on 11.77 kHz keeps the frequency; the host's text is
// the parameter's own.
TEST (ParamSliderTest, ShowsAndReadsValuesInTheEditorsUnits)
{
    FloatParameter frequency ("f", "Freq", "Hz", 20.0f, 20000.0f, 1000.0f);
    FloatParameter delay ("d", "Delay", "sec", 0.0f, 10.0f, 0.0f);
    ParamSlider hz (&frequency, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
    ParamSlider seconds (&delay, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);

    EXPECT_EQ (hz.getTextFromValue (11772.78), "11.77 kHz");
    // The host's text keeps two decimals and plain Hz where the slider switches to kHz.
    EXPECT_EQ (frequency.getText (frequency.realToNormalised (11772.78f), 0), "11772.78 Hz");
    EXPECT_NEAR (hz.getValueFromText ("11.77 kHz"), 11770.0, 0.01);
    EXPECT_NEAR (hz.getValueFromText ("440"), 440.0, 1.0e-6);
    EXPECT_EQ (seconds.getTextFromValue (0.01), "10 ms");
    EXPECT_NEAR (seconds.getValueFromText ("10 ms"), 0.01, 1.0e-6);
    // Without a unit the number is taken in seconds, the parameter's own unit.
    EXPECT_NEAR (seconds.getValueFromText ("2.5"), 2.5, 1.0e-6);
}

TEST (ParamSliderTest, DoubleClickReturnsToTheDefault)
{
    FloatParameter level ("l", "Level", {}, 0.0f, 10.0f, 2.5f);
    level.setValue (0.9f);
    juce::UndoManager undo;
    ParamSlider slider (&level, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, &undo);
    slider.setBounds (0, 0, 40, 40);
    slider.setPopupDisplayEnabled (false, false, nullptr);

    const juce::Point<float> centre (20.0f, 20.0f);
    // A real double-click starts with a single click. On a rotary slider this one moves nothing,
    // so the single action counted below is the return to the default.
    pyx::test::click (slider, centre);
    slider.mouseDoubleClick (pyx::test::makeMouseEvent (slider, centre, juce::ModifierKeys::leftButtonModifier, centre, 2));

    // The default 2.5 in the range 0 to 10 is 0.25 normalised.
    EXPECT_FLOAT_EQ (level.getValue(), 0.25f);
    EXPECT_DOUBLE_EQ (slider.getValue(), 2.5);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
}

TEST (ParamSliderTest, TypedTextThatIsNoFiniteNumberKeepsTheValueAndOtherTextIsKeptInRange)
{
    FloatParameter level ("l", "Level", {}, 0.0f, 10.0f, 4.0f);
    ParamSlider slider (&level, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);

    // Text that is not finite gives the slider's current 4.0. Finite numbers outside 0 to 10 go to
    // the nearer end.
    const std::pair<const char*, double> cases[] = { { "nan", 4.0 }, { "inf", 4.0 }, { "-inf", 4.0 },
                                                     { "25", 10.0 }, { "-3", 0.0 }, { "7.5", 7.5 } };
    for (const auto& [text, value] : cases)
        EXPECT_NEAR (slider.getValueFromText (text), value, 1.0e-6) << text;
}

// An effect editor's panel with one slider, replaced on a state load.
struct SliderPanel : juce::Component
{
    explicit SliderPanel (PluginParameter& p) : slider (&p, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr)
    {
        addAndMakeVisible (slider);
        slider.setBounds (10, 10, 40, 40);
    }
    ParamSlider slider;
};

// The number box belongs to a call-out in the top-level component, so it can outlive the slider
// that opened it.
TEST (ParamSliderTest, TheNumberBoxClosesAndIgnoresInputOnceItsSliderIsGone)
{
    FloatParameter level ("l", "Level", {}, 0.0f, 10.0f, 4.0f);
    juce::Component top;
    top.setSize (400, 400);
    auto panel = std::make_unique<SliderPanel> (level);
    top.addAndMakeVisible (*panel);
    panel->setBounds (0, 0, 100, 100);

    panel->slider.showNumberControl();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&top] { return top.getNumChildComponents() > 1; }, 1000));
    // Turns null when the call-out is deleted, which is how the end of the test sees it close.
    juce::Component::SafePointer<juce::Component> callOut (top.getChildComponent (1));
    auto* box = dynamic_cast<ParamSlider::NumberControl*> (callOut->getChildComponent (0));
    ASSERT_NE (box, nullptr);

    // Deletes the slider with its panel. The message loop has not run since, so the box is still
    // there and can be given input.
    panel.reset();
    box->setValue (8.0, juce::sendNotificationSync);
    EXPECT_FALSE (box->getTextFromValue (8.0).isEmpty());
    // Still 4 / 10, the value from before the box was used.
    EXPECT_FLOAT_EQ (level.getValue(), 0.4f) << "the box writes nothing once its slider is gone";
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&callOut] { return callOut == nullptr; }, 1000)) << "and it closes";
}

TEST (FxSliderTest, ShowsAndReadsItsValueThroughTheTextParameter)
{
    FloatParameter ctrl ("c", "Ctrl 1", {}, 0.0f, 1.0f, 0.5f);
    FloatParameter threshold ("t", "Threshold", "dB", -60.0f, 0.0f, -20.0f);
    // The first parameter is the one edited; the second only turns its normalised value into text
    // and back.
    FxSlider slider (&ctrl, &threshold, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);

    EXPECT_EQ (threshold.getText (0.5f, 0), "-30.00 dB");
    EXPECT_EQ (slider.getTextFromValue (0.5), "-30 dB");
    // -15 dB lies three quarters of the way from -60 to 0, so the slider's value is 0.75.
    EXPECT_NEAR (slider.getValueFromText ("-15"), threshold.realToNormalised (-15.0f), 1.0e-6);

    // A skewed range: text below it would map to no number at all.
    FloatParameter frequency ("f", "Frequency", "Hz", 20.0f, 20000.0f, 1000.0f);
    frequency.setSkewForCentre (1000.0f);
    FxSlider skewed (&ctrl, &frequency, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
    // Numbers outside 20 to 20000 are held at the ends, 0 and 1, before the skew is applied. Text
    // that is not finite keeps the current 0.5.
    const std::pair<const char*, double> cases[] = { { "5", 0.0 }, { "-100", 0.0 }, { "99999", 1.0 }, { "nan", 0.5 }, { "inf", 0.5 } };
    for (const auto& [text, value] : cases)
        EXPECT_NEAR (skewed.getValueFromText (text), value, 1.0e-6) << text;
}

TEST (PortamentoParamSliderTest, ShowsMillisecondsBelowASecond)
{
    FloatParameter time ("p", "Portamento", "ms", 0.0f, 5000.0f, 0.0f);
    PortamentoParamSlider slider (&time, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);

    // The unit is chosen before rounding: 999.6 is below 1000, so it stays in milliseconds and is
    // written as "1000 ms". From 1000 on, the text is in seconds with two decimals.
    const std::pair<double, const char*> cases[] = {
        { 250.0, "250 ms" }, { 999.6, "1000 ms" }, { 1000.0, "1.00 s" }, { 1500.0, "1.50 s" } };

    for (const auto& [ms, text] : cases)
        EXPECT_EQ (slider.getTextFromValue (ms), text);
}
} // namespace
