#pragma once

#include "ui/effects/display/PyxLcdTabBarButton.h"

// The central display's insert tabs: one tab per chain position, its content
// the panel of the insert processed there, its switch that slot's Active.
// A dragged tab pushes the others aside as it passes their centres.
class PyxFxTabbedComponent : public juce::TabbedComponent
{
public:
    PyxFxTabbedComponent (juce::TabbedButtonBar::Orientation orientation, bool draggable);

    // Adds a tab (name + "Button" names its button) showing content, with
    // the switch on activeParameter.
    void addInsertTab (const juce::String& name, juce::Component* content, PluginParameter* activeParameter);

    PyxLcdTabBarButton* getLcdTabButton (int index) const;
    // The index of the tab whose content is content, or -1.
    int indexOfContent (const juce::Component* content) const;
    // Moves the tab showing content to index (no animation); its button and
    // switch go with it, and the tabs are renamed by position.
    void moveContentTo (const juce::Component* content, int index);

    // The tab being dragged (its index at the start), or -1 for none.
    void setDraggedTab (int index);

    // One step of the row following the dragged tab: every tab whose centre
    // the dragged one has passed takes the dragged tab's old place.
    void followDraggedTab();
    // Puts the tabs in the order of their positions.
    void sortTabsByPosition();

    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void resized() override;

protected:
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;

private:
    void swapWithDragged (int dragged, int other);
    void nameTabsByPosition();

    const bool tabsDraggable;
    PluginParameter* nextActiveParameter = nullptr; // for the tab being added
    juce::Array<juce::Rectangle<int>> tabHomeBounds;
    juce::Component::SafePointer<juce::TabBarButton> draggedButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxFxTabbedComponent)
};
