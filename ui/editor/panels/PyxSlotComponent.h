#pragma once

#include "ui/controls/parameters/ParamButton.h"

// The frame around one large editor page (the arpeggiator or the chord
// memory): it owns the page, an on/off switch bound to the page's on/off
// parameter (outside the undo history) and a close button in the top right
// corner. A close click sends a change message; the owner hides the slot.
class PyxSlotComponent : public juce::Component,
                         private juce::Button::Listener,
                         public juce::ChangeBroadcaster
{
public:
    // Takes ownership of the page; the buttons are named prefix + "OffOnButton"
    // and prefix + "CloseButton".
    PyxSlotComponent (const juce::String& prefix, juce::Component* page, PluginParameter* parameter);
    ~PyxSlotComponent() override;

    void lookAndFeelChanged() override;
    void resized() override;

    juce::Component& getContent() noexcept { return *content; }
    ParamButton& getOnOffButton() noexcept { return *onOffButton; }
    juce::TextButton& getCloseButton() noexcept { return *closeButton; }

private:
    void buttonClicked (juce::Button* button) override;

    std::unique_ptr<juce::Component> content;
    std::unique_ptr<ParamButton> onOffButton;
    std::unique_ptr<juce::TextButton> closeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSlotComponent)
};
