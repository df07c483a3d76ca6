#pragma once

#include "ui/controls/numbers/NumberSliderLookAndFeel.h"

// A number look whose texts are in one font the skin gives, at the UI scale:
// a slider's number at the font's own height, whatever the slider's size,
// and any other label at that height or the label's, whichever is lower.
// Until a skin is loaded the font is the shared display face.
class SkinFontNumberLookAndFeel : public NumberSliderLookAndFeel
{
public:
    SkinFontNumberLookAndFeel();
    ~SkinFontNumberLookAndFeel() override;

    juce::Font getNumberFont (juce::Component& component) override;
    juce::Font getLabelFont (juce::Label& label) override;

    juce::Font font;
    float scale = 1.0f;
};
