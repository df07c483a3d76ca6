/*
 * Replaces only the base slider's two text conversions: textParameter supplies them, while p goes
 * to the base.
 */
#include "ui/controls/parameters/FxSlider.h"

#include "ui/controls/numbers/ValueText.h"

FxSlider::FxSlider (PluginParameter* p, PluginParameter* textP, juce::Slider::SliderStyle style,
                    juce::Slider::TextEntryBoxPosition textBoxPosition, juce::UndoManager* undo)
    : ParamSlider (p, style, textBoxPosition, undo),
      textParameter (textP)
{
}

double FxSlider::getValueFromText (const juce::String& text)
{
    // The text becomes a real value in textParameter's units first, then a slider value.
    return valueForTypedReal (*textParameter, pyx::valuetext::realFromTyped (*textParameter, text), true);
}

juce::String FxSlider::getTextFromValue (double value)
{
    return pyx::valuetext::forDisplay (textParameter->getText ((float) value, 0));
}
