/*
 * Keeps a combo box and a stepped parameter on the same index. A choice is written as an evenly
 * spaced normalised value inside one gesture and one undo step; a parameter change returns through
 * followParameter and selects the item without notifying, so it is not written again.
 */
#include "ui/controls/parameters/ParamComboBox.h"

#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/ParameterThreadRules.h"

ParamComboBox::ParamComboBox (const juce::String& name, juce::ComboBox* ownedComboBox, PluginParameter* p,
                              juce::UndoManager* undo)
    : juce::Component (name),
      comboBox (ownedComboBox),
      parameter (p),
      undoManager (undo)
{
    addAndMakeVisible (*comboBox);
    comboBox->addListener (this);
    comboBox->setWantsKeyboardFocus (false);

    updateFromParameter();
    parameter->addListener (this);
}

ParamComboBox::~ParamComboBox()
{
    comboBox->removeListener (this);
    pyx::controls::stopListening (*parameter, *this);
    comboBox.reset();
}

void ParamComboBox::resized()
{
    comboBox->setBounds (getLocalBounds());
}

void ParamComboBox::comboBoxChanged (juce::ComboBox* changed)
{
    if (changed != comboBox.get())
        return;

    const auto numSteps = parameter->getNumSteps();
    const auto index = comboBox->getSelectedItemIndex();

    if (index < 0)
        return; // nothing selected: the items are being refilled

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    parameter->beginChangeGesture();
    // With 5 steps, index 2 gives 2 / 4 = 0.5. An index past the last step counts as the last, and
    // a single step gives 0 instead of dividing by zero.
    const auto value = numSteps > 1 ? (float) juce::jlimit (0, numSteps - 1, index) / (float) (numSteps - 1) : 0.0f;
    PluginParameter::ModifyParamAction::apply (*parameter, value, undoManager);
    parameter->endChangeGesture();
}

void ParamComboBox::parameterChanged (PluginParameter*, double, double)
{
    followParameter.request();
}

void ParamComboBox::updateFromParameter()
{
    const auto real = parameter->getIntegerValue();
    // An empty box yields index 0, whose item id is 0, meaning no selection.
    const auto index = juce::jlimit (0, juce::jmax (0, comboBox->getNumItems() - 1), real);

    // Selection goes by item id, which need not equal the index.
    if (index != comboBox->getSelectedItemIndex())
        comboBox->setSelectedId (comboBox->getItemId (index), juce::dontSendNotification);
}
