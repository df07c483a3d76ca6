/*
 * Maps a group of radio buttons to the steps of a parameter by index. A click is turned into a
 * normalised value and applied inside its own change gesture; a parameter change from any thread
 * only requests an update, which switches on the matching button without notification and so
 * causes no new edit.
 */
#include "ui/controls/parameters/ParamTab.h"

#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/ParameterThreadRules.h"

ParamTab::ParamTab (const juce::Array<juce::Button*>& tabButtons, PluginParameter* p, int radioGroupId,
                    juce::UndoManager* undo)
    : parameter (p),
      undoManager (undo)
{
    // Buttons beyond the number of steps are left untouched, and a short array is not overrun.
    const auto count = juce::jmin (parameter->getNumSteps(), tabButtons.size());

    for (int i = 0; i < count; ++i)
    {
        auto* button = tabButtons.getUnchecked (i);
        button->setClickingTogglesState (true);
        button->setRadioGroupId (radioGroupId);
        button->addListener (this);
        button->setTriggeredOnMouseDown (true);
        buttons.add (button);
    }

    showOn (findButtonForValue().getComponent());
    parameter->addListener (this);
}

ParamTab::~ParamTab()
{
    // Done before the buttons are released, so no notification from another thread can still be
    // using this object.
    pyx::controls::stopListening (*parameter, *this);

    for (auto& button : buttons)
        if (auto* b = button.getComponent())
            b->removeListener (this);
}

void ParamTab::buttonClicked (juce::Button* clicked)
{
    // Turning one radio button on turns another off, and that one reports too; only the button now
    // on may edit the parameter.
    if (! clicked->getToggleState())
        return;

    const auto index = buttons.indexOf (clicked);
    const auto numSteps = parameter->getNumSteps();

    if (index < 0)
        return;

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    parameter->beginChangeGesture();
    // Steps are spread evenly over 0 to 1: with 4 steps, button 2 gives 2 / 3. A single step gives
    // 0 rather than dividing by zero.
    const auto value = numSteps > 1 ? (float) index / (float) (numSteps - 1) : 0.0f;
    PluginParameter::ModifyParamAction::apply (*parameter, value, undoManager);
    parameter->endChangeGesture();
}

bool ParamTab::holds (const juce::Button* button) const
{
    return button != nullptr && std::any_of (buttons.begin(), buttons.end(), [button] (const auto& b) { return b == button; });
}

juce::Component::SafePointer<juce::Button> ParamTab::findButtonForValue() const
{
    const auto index = parameter->getIntegerValue();
    // A value without a button gives a null pointer, on which showOn leaves the row as it is.
    return juce::isPositiveAndBelow (index, buttons.size()) ? buttons.getReference (index)
                                                            : juce::Component::SafePointer<juce::Button>();
}

void ParamTab::showOn (juce::Button* button)
{
    if (button != nullptr)
        button->setToggleState (true, juce::dontSendNotification);
}

void ParamTab::parameterChanged (PluginParameter*, double, double)
{
    followParameter.request();
}
