#pragma once

#include "ui/controls/numbers/NumberSliderLookAndFeel.h"

// The portamento read-out's number look: the skin's portamento font at the
// editor's UI scale, whatever the knob's size.
class PortaNumberSliderLookAndFeel : public NumberSliderLookAndFeel
{
public:
    juce::Font getNumberFont (juce::Component& component) override;

    juce::Font font;
    float scale = 1.0f;
};
