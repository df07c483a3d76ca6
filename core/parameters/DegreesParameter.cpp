/*
 * Formats and reads degrees through two static helpers that know nothing of the real range.
 */
#include "core/parameters/DegreesParameter.h"

juce::String DegreesParameter::textOf (float normalised, const juce::String& unit)
{
    return juce::String (normalised * 180.0f, 2) + " " + unit;
}

float DegreesParameter::normalisedOf (const juce::String& text)
{
    return (float) text.getDoubleValue() / 180.0f;
}

juce::String DegreesParameter::getText (float normalised, int) const
{
    return textOf (normalised, getLabel());
}

float DegreesParameter::getRealValueForText (const juce::String& text) const
{
    // Callers expect a real value: "90" becomes 0.5, then the middle of an unskewed range.
    return normalisedToReal (normalisedOf (text));
}
