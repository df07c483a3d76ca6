#pragma once

#include "core/parameters/PluginParameter.h"
#include "ui/controls/parameters/ControlUpdate.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off button bound to a switch parameter in both directions; inverted,
// the button is on while the parameter is off. Owns its button (a strip-image
// toggle in practice), which fills it.
class ParamButton : public juce::Component,
                    private juce::Button::Listener,
                    public PluginParameter::Listener
{
public:
    ParamButton (const juce::String& name, juce::Button* button, PluginParameter* parameter,
                 juce::UndoManager* undoManager, bool inverted = false);
    ~ParamButton() override;

    void resized() override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    virtual void updateFromParameter();
    // Shows the switch on from the value 0.5 itself (PluginParameter::isOn),
    // for a module that reads its control so; by default 0.5 still shows off.
    void showOnFromHalf();

    juce::Button& getButton() noexcept { return *button; }
    PluginParameter* getParameter() const noexcept { return parameter; }

private:
    void buttonClicked (juce::Button* clicked) override;

    std::unique_ptr<juce::Button> button;
    PluginParameter* const parameter;
    juce::UndoManager* const undoManager;
    const bool inverted;
    bool onFromHalf = false;
    pyx::controls::ControlUpdate followParameter { [this] { updateFromParameter(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamButton)
};
