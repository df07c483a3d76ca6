#pragma once

#include "ui/controls/strips/StripImageButton.h"

// A strip-image button whose every click flips its toggle state; the usual
// button of a parameter-bound on/off switch.
class StripImageToggle : public StripImageButton
{
public:
    StripImageToggle (const juce::String& name, const juce::Image& image = {},
                      bool statesInRows = true, bool hasOverFrames = false);
    ~StripImageToggle() override;
};
