/*
 * Sends first edits, redos and undos through the same helper, so listeners and host hear of each
 * in the same order.
 */
#include "ui/controls/parameters/ModifyParamAction.h"

namespace
{
void setAndTellHost (PluginParameter& parameter, float value)
{
    parameter.setValue (value);
    parameter.sendValueChangedMessageToListeners (value);
}
} // namespace

PluginParameter::ModifyParamAction::ModifyParamAction (PluginParameter* p, float newNormalised, float oldNormalised)
    : parameter (p), newValue (newNormalised), oldValue (oldNormalised)
{
}

PluginParameter::ModifyParamAction::~ModifyParamAction() = default;

bool PluginParameter::ModifyParamAction::perform()
{
    setAndTellHost (*parameter, newValue);
    return true;
}

bool PluginParameter::ModifyParamAction::undo()
{
    setAndTellHost (*parameter, oldValue);
    return true;
}

int PluginParameter::ModifyParamAction::getSizeInUnits()
{
    // A fixed cost per action, which the undo manager adds up when deciding how much history to
    // keep.
    return 10;
}

void PluginParameter::ModifyParamAction::apply (PluginParameter& parameter, float value, juce::UndoManager* undoManager)
{
    // The undo manager owns the action and performs it at once; the old value is read before that.
    if (undoManager != nullptr)
        undoManager->perform (new ModifyParamAction (&parameter, value, parameter.getValue()));
    else
        setAndTellHost (parameter, value);
}
