/*
 * Converts between seconds and text, giving the parameter's own value texts precedence over number
 * formats.
 */
#include "ui/panels/envelopes/AdsrParamSlider.h"

AdsrParamSlider::AdsrParamSlider (PluginParameter* p, juce::UndoManager* undo, bool wholeMs)
    : ParamSlider (p, juce::Slider::LinearVertical, juce::Slider::NoTextBox, undo),
      wholeMilliseconds (wholeMs)
{
}

juce::String AdsrParamSlider::getTextFromValue (double seconds)
{
    // The key is the value rounded to a whole number, so 0.3 looks up 0; a missing or empty text
    // falls through.
    const auto valueText = parameter->valueTexts.find (juce::roundToInt (seconds));

    if (valueText != parameter->valueTexts.end() && valueText->second.isNotEmpty())
        return valueText->second;

    if (wholeMilliseconds)
        return seconds < 0.001 ? juce::String (seconds * 1000.0, 4) + " ms"
                               : juce::String (juce::roundToInt (seconds * 1000.0)) + " ms";

    // The comparison is strict, so 0.1 still shows as "100.00 ms".
    return seconds > 0.1 ? juce::String (seconds, 2) + " " + getTextValueSuffix()
                         : juce::String (seconds * 1000.0, 2) + " ms";
}

double AdsrParamSlider::getValueFromText (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (wholeMilliseconds || trimmed.endsWith ("ms"))
        return (double) (trimmed.upToFirstOccurrenceOf ("ms", false, false).getFloatValue() * 0.001f);

    // An empty suffix would match at the very start and leave no number to read.
    const auto suffix = getTextValueSuffix().trim();
    return (suffix.isEmpty() ? trimmed : trimmed.upToFirstOccurrenceOf (suffix, false, false)).getDoubleValue();
}
