#pragma once

#include "core/parameters/PluginParameter.h"

#include <juce_data_structures/juce_data_structures.h>

// One undoable change of a parameter's normalised value. perform and undo set
// the value (telling the parameter's listeners) and then tell the host.
// Actions are never merged: a drag of ten steps is ten actions.
class PluginParameter::ModifyParamAction : public juce::UndoableAction
{
public:
    ModifyParamAction (PluginParameter* parameter, float newValue, float oldValue);
    ~ModifyParamAction() override;

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

    // How every control writes a user edit: as an action on the undo manager
    // (old value = the parameter's current value), or without one, straight
    // to the parameter and then to the host.
    static void apply (PluginParameter& parameter, float newValue, juce::UndoManager* undoManager);

private:
    PluginParameter* parameter;
    float newValue;
    float oldValue;
};
