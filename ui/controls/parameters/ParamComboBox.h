#pragma once

#include "core/parameters/PluginParameter.h"
#include "ui/controls/parameters/ControlUpdate.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A combo box whose selected item index is a stepped parameter's integer value,
// bound in both directions. Owns its combo box, which fills it.
class ParamComboBox : public juce::Component,
                      private juce::ComboBox::Listener,
                      public PluginParameter::Listener
{
public:
    ParamComboBox (const juce::String& name, juce::ComboBox* comboBox, PluginParameter* parameter,
                   juce::UndoManager* undoManager);
    ~ParamComboBox() override;

    void resized() override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    virtual void updateFromParameter();

    juce::ComboBox& getComboBox() noexcept { return *comboBox; }

private:
    void comboBoxChanged (juce::ComboBox* changed) override;

    std::unique_ptr<juce::ComboBox> comboBox;
    PluginParameter* const parameter;
    juce::UndoManager* const undoManager;
    pyx::controls::ControlUpdate followParameter { [this] { updateFromParameter(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamComboBox)
};
