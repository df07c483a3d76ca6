#include "ui/controls/strips/PrimaryClickToggle.h"

// A click taking the keyboard focus would have the button look itself up
// while the menu button is down, and draw it pressed until the pointer left.
PrimaryClickToggle::PrimaryClickToggle (const juce::String& name) : StripImageToggle (name)
{
    setMouseClickGrabsKeyboardFocus (false);
}

void PrimaryClickToggle::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        StripImageToggle::mouseDown (e);
}

// A menu click's drag would press the button and its release would flip it.
void PrimaryClickToggle::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        StripImageToggle::mouseDrag (e);
}

void PrimaryClickToggle::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        StripImageToggle::mouseUp (e);
}
