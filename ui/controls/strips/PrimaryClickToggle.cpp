#include "ui/controls/strips/PrimaryClickToggle.h"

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
