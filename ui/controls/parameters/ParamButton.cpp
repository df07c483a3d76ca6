/*
 * Links a button and a parameter through two separate paths. A click writes the parameter in
 * buttonClicked; a parameter change passes through followParameter to updateFromParameter, which
 * sets the button without notifying, so it never writes back.
 */
#include "ui/controls/parameters/ParamButton.h"

#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/ParameterThreadRules.h"

ParamButton::ParamButton (const juce::String& name, juce::Button* ownedButton, PluginParameter* p,
                          juce::UndoManager* undo, bool isInverted)
    : juce::Component (name),
      button (ownedButton),
      parameter (p),
      undoManager (undo),
      inverted (isInverted)
{
    addAndMakeVisible (*button);
    button->setTriggeredOnMouseDown (true);
    button->addListener (this);
    button->setWantsKeyboardFocus (false);

    // Called from the constructor, this runs the version in this class even if a subclass
    // overrides it.
    updateFromParameter();
    parameter->addListener (this);
}

ParamButton::~ParamButton()
{
    button->removeListener (this);
    // Must come before followParameter is destroyed with the members, since a change arriving
    // later would still call it.
    pyx::controls::stopListening (*parameter, *this);
    button.reset();
}

void ParamButton::resized()
{
    button->setBounds (getLocalBounds());
}

void ParamButton::buttonClicked (juce::Button* clicked)
{
    // Each click becomes an undo step of its own.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    parameter->beginChangeGesture();
    const auto on = clicked->getToggleState();
    const auto value = (on != inverted) ? 1.0f : 0.0f;
    PluginParameter::ModifyParamAction::apply (*parameter, value, undoManager);
    parameter->endChangeGesture();
}

void ParamButton::parameterChanged (PluginParameter*, double, double)
{
    followParameter.request();
}

void ParamButton::updateFromParameter()
{
    const auto value = parameter->getValue();
    const auto set = onFromHalf ? parameter->isOn() : value > 0.5f;
    // At exactly 0.5 an inverted button shows off; onFromHalf affects only the plain one.
    const auto on = inverted ? value < 0.5f : set;

    if (button->getToggleState() != on)
        button->setToggleState (on, juce::dontSendNotification);
}

void ParamButton::showOnFromHalf()
{
    onFromHalf = true;
    updateFromParameter();
}
