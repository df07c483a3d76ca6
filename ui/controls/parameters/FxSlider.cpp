#include "ui/controls/parameters/FxSlider.h"

FxSlider::FxSlider (PluginParameter* p, PluginParameter* textP, juce::Slider::SliderStyle style,
                    juce::Slider::TextEntryBoxPosition textBoxPosition, juce::UndoManager* undo)
    : ParamSlider (p, style, textBoxPosition, undo),
      textParameter (textP)
{
}

double FxSlider::getValueFromText (const juce::String& text)
{
    return (double) textParameter->realToNormalised (textParameter->getRealValueForText (text));
}

juce::String FxSlider::getTextFromValue (double value)
{
    return textParameter->getText ((float) value, 0);
}
