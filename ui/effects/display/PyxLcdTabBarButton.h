#pragma once

#include "ui/controls/parameters/ParamButton.h"

#include <functional>
#include <memory>

// A tab of the central display's tab rows. Its text is a child text button
// whose colour follows the tab's on state; it may carry an on/off switch for a
// parameter with its caption (upper half on the top row, lower half on the
// insert row: the skin places both inside the tab, and until it has, the
// switch takes the whole half); a
// draggable tab follows the mouse inside its bar and starts one invisible
// drag-and-drop operation per press, which the display turns into a reorder.
class PyxLcdTabBarButton : public juce::TabBarButton
{
public:
    PyxLcdTabBarButton (const juce::String& name, juce::TabbedButtonBar& ownerBar, PluginParameter* parameter,
                        bool draggable);
    ~PyxLcdTabBarButton() override;

    // The text the tab shows.
    void setTabText (const juce::String& newText);
    juce::String getTabText() const { return textButton.getButtonText(); }

    ParamButton* getSwitch() const noexcept { return onOffButton.get(); }
    // The switch's caption, an image the skin gives; shown with the switch.
    juce::ImageComponent& getSwitchCaption() noexcept { return switchCaption; }
    juce::TextButton& getTextButton() noexcept { return textButton; }

    // True once this press has started its drag-and-drop operation.
    bool hasStartedDrag() const noexcept { return dragStarted; }

    // Insert tabs leave the end of their row to the send buttons; top tabs
    // share their row evenly.
    int getBestTabLength (int depth) override;

    // A press on the tab that is already current (not a menu click).
    std::function<void()> onClickWhileCurrent;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void resized() override;
    void buttonStateChanged() override;

private:
    void addSwitch (PluginParameter* parameter);

    juce::TextButton textButton;
    std::unique_ptr<ParamButton> onOffButton;
    juce::ImageComponent switchCaption;
    const bool draggable;
    juce::ComponentDragger dragger;
    bool dragStarted = false;
    juce::ComponentBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxLcdTabBarButton)
};
