/*
 * Reduces each incoming value to on or off before comparing, so a move from 0.6 to 0.9 is no
 * change and the listeners stay quiet.
 */
#include "core/parameters/BoolParameter.h"

BoolParameter::BoolParameter (const juce::String& parameterID, const juce::String& parameterName, bool defaultOn)
    : PluginParameter (parameterID, parameterName, {}, 0.0f, 1.0f)
{
    setDefaultValue (defaultOn ? 1.0f : 0.0f);
    value.exchange (defaultOn);
}

float BoolParameter::getValue() const
{
    return value.load() ? 1.0f : 0.0f;
}

int BoolParameter::getNumSteps() const
{
    return 2;
}

bool BoolParameter::storeNormalisedValue (float normalised)
{
    const bool on = normalised > 0.5f;

    if (on == value.load())
        return false;

    value.exchange (on);
    return true;
}

juce::String BoolParameter::getText (float normalised, int) const
{
    // The real range is 0 to 1, so the normalised value can stand in for the real one in the
    // lookup.
    if (auto text = findValueText (normalised); text.isNotEmpty())
        return text;

    return normalised > 0.5f ? "1" : "0";
}

float BoolParameter::getRealValueForText (const juce::String& text) const
{
    return text.getDoubleValue() > 0.5 ? 1.0f : 0.0f;
}
