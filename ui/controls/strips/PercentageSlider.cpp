#include "ui/controls/strips/PercentageSlider.h"

juce::String PercentageSlider::getTextFromValue (double value)
{
    return juce::String (value * 100.0, 2) + " " + getTextValueSuffix();
}

// The framework's reading drops the suffix; hundredths as the parameters
// store them (0.01 in single precision).
double PercentageSlider::getValueFromText (const juce::String& text)
{
    return StripImageSlider::getValueFromText (text) * (double) 0.01f;
}
