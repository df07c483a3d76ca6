#include "ui/controls/parameters/FxSlider.h"

FxSlider::FxSlider (PluginParameter* p, PluginParameter* textP, juce::Slider::SliderStyle style,
                    juce::Slider::TextEntryBoxPosition textBoxPosition, juce::UndoManager* undo)
    : ParamSlider (p, style, textBoxPosition, undo),
      textParameter (textP)
{
}

double FxSlider::getValueFromText (const juce::String& text)
{
    return valueForTypedReal (*textParameter, textParameter->getRealValueForText (text), true);
}

juce::String FxSlider::getTextFromValue (double value)
{
    return textParameter->getText ((float) value, 0);
}
