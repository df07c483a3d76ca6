/*
 * Blinks by flipping the button's toggle state on a timer, without notifying listeners.
 */
#include "ui/notes/arpeggiator/CopyButton.h"

CopyButton::CopyButton (const juce::String& name, int barIndex) : StripImageToggle (name), bar (barIndex)
{
    setButtonText ("C");
    // Clicks must not flip the toggle state, which shows the blink's current frame.
    setClickingTogglesState (false);
}

CopyButton::~CopyButton()
{
    stopTimer();
}

void CopyButton::startBlinking()
{
    startTimer (blinkPeriodMs);
}

void CopyButton::stopBlinking()
{
    stopTimer();
    setToggleState (false, juce::dontSendNotification);
}

void CopyButton::timerCallback()
{
    setToggleState (! getToggleState(), juce::dontSendNotification);
    repaint();
}
