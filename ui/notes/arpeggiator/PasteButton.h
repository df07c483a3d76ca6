#pragma once

#include "ui/controls/strips/StripImageToggle.h"

// A bar's paste button on the arpeggiator page: the page pastes the armed
// bar onto this one.
class PasteButton : public StripImageToggle
{
public:
    PasteButton (const juce::String& name, int bar);
    ~PasteButton() override;

    const int bar;
};
