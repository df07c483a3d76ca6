#include "ui/controls/strips/PercentageSlider.h"

juce::String PercentageSlider::getTextFromValue (double value)
{
    return juce::String (value * 100.0, 2).removeCharacters (" ") + getTextValueSuffix();
}

double PercentageSlider::getValueFromText (const juce::String& text)
{
    return text.getDoubleValue() / 100.0;
}
