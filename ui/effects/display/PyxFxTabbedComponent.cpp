/*
 * Keeps a row of insert tabs in step with chain positions and lets one be dragged along it.
 * setDraggedTab picks the button, followDraggedTab swaps it past its neighbours as it moves, and
 * sortTabsByPosition ends the drag and lays the row out afresh. Tabs are found by their content,
 * because an index changes when tabs move, while the names FX1, FX2 and so on belong to positions
 * and are given again by moveContentTo.
 */
#include "ui/effects/display/PyxFxTabbedComponent.h"

PyxFxTabbedComponent::PyxFxTabbedComponent (juce::TabbedButtonBar::Orientation orientation, bool draggable)
    : juce::TabbedComponent (orientation),
      tabsDraggable (draggable)
{
}

void PyxFxTabbedComponent::addInsertTab (const juce::String& name, juce::Component* content,
                                         PluginParameter* activeParameter)
{
    // createTabButton runs inside addTab and has no argument for the parameter, so it is passed
    // through this member and cleared afterwards. The false leaves ownership of the content with
    // the caller.
    nextActiveParameter = activeParameter;
    addTab (name, juce::Colours::transparentBlack, content, false);
    nextActiveParameter = nullptr;
}

juce::TabBarButton* PyxFxTabbedComponent::createTabButton (const juce::String& tabName, int)
{
    auto* button = new PyxLcdTabBarButton (tabName, getTabbedButtonBar(), nextActiveParameter, tabsDraggable);
    button->setName (tabName + "Button");
    button->setTabText (tabName);
    return button;
}

PyxLcdTabBarButton* PyxFxTabbedComponent::getLcdTabButton (int index) const
{
    return dynamic_cast<PyxLcdTabBarButton*> (getTabbedButtonBar().getTabButton (index));
}

int PyxFxTabbedComponent::indexOfContent (const juce::Component* content) const
{
    for (int i = 0; i < getNumTabs(); ++i)
        if (getTabContentComponent (i) == content)
            return i;

    return -1;
}

void PyxFxTabbedComponent::moveContentTo (const juce::Component* content, int index)
{
    const auto from = indexOfContent (content);

    if (from >= 0 && from != index && index >= 0 && index < getNumTabs())
        moveTab (from, index, false);

    nameTabsByPosition();
}

void PyxFxTabbedComponent::nameTabsByPosition()
{
    auto& bar = getTabbedButtonBar();

    for (int i = 0; i < getNumTabs(); ++i)
    {
        const auto name = "FX" + juce::String (i + 1);
        bar.setTabName (i, name);
        bar.getTabButton (i)->setName (name + "Button");
    }
}

void PyxFxTabbedComponent::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    // An index of -1 switches all the buttons off.
    for (int i = 0; i < getNumTabs(); ++i)
        if (auto* button = getLcdTabButton (i))
            button->getTextButton().setToggleState (i == newCurrentTabIndex, juce::dontSendNotification);
}

void PyxFxTabbedComponent::resized()
{
    juce::TabbedComponent::resized();

    tabHomeBounds.clearQuick();

    for (int i = 0; i < getNumTabs(); ++i)
        tabHomeBounds.add (getTabbedButtonBar().getTabButton (i)->getBounds());
}

void PyxFxTabbedComponent::setDraggedTab (int index)
{
    draggedButton = getTabbedButtonBar().getTabButton (index);
}

// Each step compares the dragged tab with its current neighbours only, so
// however far it moved since the last step the row ends up in the start order
// with just the dragged tab moved.
void PyxFxTabbedComponent::followDraggedTab()
{
    auto& bar = getTabbedButtonBar();

    for (;;)
    {
        if (draggedButton == nullptr)
            return;

        // A button no longer in the bar has index -1, which both tests below turn away. With tabs
        // 100 wide, one dragged from index 2 to x 140 lies left of tab 1's centre at 150 and is
        // swapped; at index 1 it is right of 50, and its right edge at 240 is short of 250, so the
        // loop ends.
        const auto b = draggedButton->getIndex();
        const auto centreOf = [&bar] (int i) { return bar.getTabButton (i)->getX() + bar.getTabButton (i)->getWidth() / 2; };

        if (b > 0 && draggedButton->getX() < centreOf (b - 1))
            swapWithDragged (b, b - 1);
        else if (b >= 0 && b + 1 < getNumTabs() && draggedButton->getRight() > centreOf (b + 1))
            swapWithDragged (b, b + 1);
        else
            return;
    }
}

void PyxFxTabbedComponent::swapWithDragged (int dragged, int other)
{
    auto& bar = getTabbedButtonBar();
    auto* neighbour = bar.getTabButton (other);
    const auto draggedBounds = draggedButton->getBounds();

    if (dragged < tabHomeBounds.size())
        neighbour->setBounds (tabHomeBounds[dragged]);

    // moveTab lays the row out again, which would pull the dragged tab away from the mouse, so its
    // bounds are put back.
    moveTab (dragged, other, false);
    draggedButton->setBounds (draggedBounds);
    tabHomeBounds.swap (dragged, other);
}

void PyxFxTabbedComponent::sortTabsByPosition()
{
    auto& bar = getTabbedButtonBar();
    juce::Array<juce::TabBarButton*> byPosition;

    for (int i = 0; i < getNumTabs(); ++i)
        byPosition.add (bar.getTabButton (i));

    // Tabs with equal centres keep their present order.
    std::stable_sort (byPosition.begin(), byPosition.end(), [] (auto* a, auto* b)
    {
        return a->getX() + a->getWidth() / 2 < b->getX() + b->getWidth() / 2;
    });

    // Positions below i are already settled, so a tab that has to move comes from further right
    // and disturbs none of them.
    for (int i = 0; i < byPosition.size(); ++i)
        if (const auto from = byPosition[i]->getIndex(); from != i)
            moveTab (from, i, false);

    draggedButton = nullptr;
    bar.resized();
    resized();
}
