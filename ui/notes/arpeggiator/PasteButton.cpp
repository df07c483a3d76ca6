/*
 * Labels a strip button "P" and keeps clicks from changing its toggle state.
 */
#include "ui/notes/arpeggiator/PasteButton.h"

PasteButton::PasteButton (const juce::String& name, int barIndex) : StripImageToggle (name), bar (barIndex)
{
    setButtonText ("P");
    setClickingTogglesState (false);
}

PasteButton::~PasteButton() = default;
