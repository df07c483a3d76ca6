#pragma once

#include "ui/controls/strips/StripImageSlider.h"

// A strip-image slider of a 0..1 amount shown as a percentage: 0.5 reads
// "50.00" followed by the text suffix, and a typed 73 is 0.73.
class PercentageSlider : public StripImageSlider
{
public:
    using StripImageSlider::StripImageSlider;

    juce::String getTextFromValue (double value) override;
    double getValueFromText (const juce::String& text) override;
};
