/*
 * Shows two Ctrls as rows of radio buttons and two as knobs, and keeps the rows in step with their
 * Ctrls in both directions. A click writes the Ctrl through buttonClicked. A change of the Ctrl
 * arrives in parameterChanged, which only requests an update; refresh then sets the buttons
 * without notifying, so that showing a value does not write it back.
 */
#include "ui/effects/editors/volumeshaper/LfoToolEditor.h"

#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/effects/editors/EditorControls.h"

namespace
{
// The two rows are siblings in one parent, so they need different group IDs; with a shared one,
// choosing a curve would turn the sync mode's button off.
constexpr int syncTypeGroup = 1111, curveGroup = 2222;

int numChoices (const IntParameter& choices)
{
    // Both ends of the range are choices: 0 to 3 gives 3 - 0 + 1 = 4.
    return juce::roundToInt (choices.getMaximum() - choices.getMinimum()) + 1;
}
} // namespace

LfoToolEditor::LfoToolEditor (LfoToolProcessor& module)
    : juce::AudioProcessorEditor (module),
      syncType { module.getSlotParameters().ctrl[0], module.syncType, syncTypeButtons },
      curve { module.getSlotParameters().ctrl[2], module.envelopeShape, curveButtons }
{
    const auto& ctrl = module.getSlotParameters().ctrl;
    constexpr auto knob = juce::Slider::RotaryVerticalDrag;

    background.setName ("background");
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);

    addButtons (syncType, "SyncTypeButton", syncTypeGroup);
    syncType.control->addListener (this);
    showChoiceOf (syncType);

    // The step is in normalised units: four lengths have three gaps between them, so each step is
    // 1/3.
    const auto lengths = numChoices (*module.syncValue);
    syncValueSlider = pyx::fx::makeFxSlider (ctrl[1], module.syncValue, knob, "sliderSyncValue", *this,
                                             1.0 / (lengths - 1));
    phaseSlider = pyx::fx::makeFxSlider (ctrl[3], module.phaseShift, knob, "sliderPhase", *this);

    addButtons (curve, "EnvShapeButton", curveGroup);
    curve.control->addListener (this);
    showChoiceOf (curve);

    setSize (pyx::fx::editorWidth, pyx::fx::editorHeight);
}

LfoToolEditor::~LfoToolEditor()
{
    // Listening has to end before the members are destroyed, because parameterChanged uses
    // followControls.
    pyx::controls::stopListening (*curve.control, *this);
    pyx::controls::stopListening (*syncType.control, *this);
}

void LfoToolEditor::addButtons (ChoiceRow& row, const juce::String& name, int radioGroup)
{
    for (int k = 0; k < numChoices (*row.choices); ++k)
    {
        // The row's array owns the button. Names count from 1 while indices count from 0, so index
        // 0 is "SyncTypeButton1".
        auto* button = row.buttons.add (new StripImageToggle (name + juce::String (k + 1)));
        button->setRadioGroupId (radioGroup, juce::dontSendNotification);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

// The button of the choice the control holds (the nearest one), unless it
// shows already; its radio group turns the others off.
void LfoToolEditor::showChoiceOf (ChoiceRow& row)
{
    // With evenly spread choices 0 to 3, a Ctrl at 0.6 gives 1.8 and so button 2. The clamp keeps
    // the index inside the row.
    const auto choice = juce::jlimit (0, row.buttons.size() - 1,
                                      juce::roundToInt (row.choices->normalisedToReal (row.control->getValue())));

    if (choice == row.shown)
        return;

    row.shown = choice;
    row.buttons[choice]->setToggleState (true, juce::dontSendNotification);
}

void LfoToolEditor::refresh()
{
    showChoiceOf (curve);
    showChoiceOf (syncType);
}

void LfoToolEditor::resized()
{
    background.setBounds (getLocalBounds());
}

// A click writes the button's choice, chosen again or not: the parameter
// tells its listeners only of a change, the host always hears the value.
void LfoToolEditor::buttonClicked (juce::Button* button)
{
    // The button belongs to one row, and indexOf gives -1 in the other. Its index is written as
    // the parameter's real value, as showChoiceOf reads it back.
    for (auto* row : { &curve, &syncType })
        if (const auto k = row->buttons.indexOf (static_cast<StripImageToggle*> (button)); k >= 0)
            PluginParameter::ModifyParamAction::apply (*row->control, row->choices->realToNormalised ((float) k),
                                                       nullptr);
}

void LfoToolEditor::parameterChanged (PluginParameter*, double, double)
{
    // This may run on any thread, so it touches no button and leaves that to refresh.
    followControls.request();
}
