/*
 * Turns clicks on two arrow buttons into a step through the attached combo box, if there is one,
 * and a call to each listener. The combo box is held weakly and may be deleted first; the arrows
 * then only notify.
 */
#include "ui/controls/strips/NavigationArrowsComp.h"

NavigationArrowsComp::NavigationArrowsComp (juce::Component* attachedComponent)
    : attached (attachedComponent)
{
    for (auto* arrow : { &leftArrow, &rightArrow })
    {
        addAndMakeVisible (arrow);
        arrow->setTriggeredOnMouseDown (true);
        arrow->addListener (this);
    }

    // Clicks between the arrows pass through to whatever lies behind; the arrows themselves still
    // take theirs.
    setInterceptsMouseClicks (false, true);
}

NavigationArrowsComp::~NavigationArrowsComp()
{
    leftArrow.removeListener (this);
    rightArrow.removeListener (this);
}

void NavigationArrowsComp::addListener (Listener* listener)    { listeners.add (listener); }
void NavigationArrowsComp::removeListener (Listener* listener) { listeners.remove (listener); }

void NavigationArrowsComp::resized()
{
    const auto h = getHeight();
    leftArrow.setBounds (0, 0, h, h);
    // Both arrows are squares of the full height: at 100 by 20 the right one starts at 80.
    rightArrow.setBounds (getWidth() - h, 0, h, h);
}

void NavigationArrowsComp::buttonClicked (juce::Button* button)
{
    if (button != &leftArrow && button != &rightArrow)
        return;

    const auto isLeft = button == &leftArrow;

    if (auto* combo = dynamic_cast<juce::ComboBox*> (attached.get()))
    {
        const auto count = combo->getNumItems();

        // With no items the remainder below would divide by zero; with one there is nowhere to
        // step.
        if (count >= 2)
        {
            // Adding count keeps the remainder from being negative: with 5 items, left from 0
            // gives -1, then 4. Right from no selection (-1) gives 0.
            const auto index = ((combo->getSelectedItemIndex() + (isLeft ? -1 : 1)) % count + count) % count;
            combo->setSelectedId (combo->getItemId (index), juce::sendNotificationAsync);
        }
    }

    // Called at once, so these listeners see the new selection before the combo box's own
    // listeners are told.
    listeners.call ([this, isLeft] (Listener& l) { l.navigationArrowClicked (this, isLeft); });
}
