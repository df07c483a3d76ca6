#pragma once

#include "core/parameters/PluginParameter.h"
#include "ui/controls/parameters/ControlUpdate.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A row of radio buttons, one per value of a stepped parameter, bound in both
// directions: button i stands for the integer value i. The panel owns the
// buttons and may delete them first; the tab then skips them.
class ParamTab : private juce::Button::Listener,
                 public PluginParameter::Listener
{
public:
    // buttons: at least the parameter's number of steps, in value order.
    ParamTab (const juce::Array<juce::Button*>& buttons, PluginParameter* parameter, int radioGroupId,
              juce::UndoManager* undoManager);
    ~ParamTab() override;

    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    // Whether the button is one of this tab's.
    bool holds (const juce::Button* button) const;
    PluginParameter* getParameter() const noexcept { return parameter; }

private:
    void buttonClicked (juce::Button* clicked) override;

    // The button standing for the parameter's current value, or none.
    juce::Component::SafePointer<juce::Button> findButtonForValue() const;
    static void showOn (juce::Button* button);

    juce::Array<juce::Component::SafePointer<juce::Button>> buttons;
    PluginParameter* const parameter;
    juce::UndoManager* const undoManager;
    pyx::controls::ControlUpdate followParameter { [this] { showOn (findButtonForValue().getComponent()); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamTab)
};
