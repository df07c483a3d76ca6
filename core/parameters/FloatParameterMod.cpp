/*
 * Joins a continuous parameter to a modulation destination and gives three variants their own
 * texts. Each variant formats the normalised value directly, while its reading returns a real
 * value, as getValueForText clamps that and maps it back.
 */
#include "core/parameters/FloatParameterMod.h"

#include "core/parameters/DegreesParameter.h"

#include <cmath>

namespace
{
constexpr float decibelFloor = -50.0f;
}

// The destination's flag means global, hence the inverted perVoice.
FloatParameterMod::FloatParameterMod (const juce::String& parameterID, const juce::String& parameterName,
                                      const juce::String& id, const juce::String& display, const juce::String& parameterLabel,
                                      float minimumReal, float maximumReal, float defaultReal, bool perVoice)
    : FloatParameter (parameterID, parameterName, parameterLabel, minimumReal, maximumReal, defaultReal),
      PyxModulationDestination (id, display, ! perVoice)
{
}

//==============================================================================
juce::String DegreesParameterMod::getText (float normalised, int) const
{
    return DegreesParameter::textOf (normalised, getLabel());
}

float DegreesParameterMod::getRealValueForText (const juce::String& text) const
{
    return normalisedToReal (DegreesParameter::normalisedOf (text));
}

//==============================================================================
juce::String DecibelsParameterMod::getText (float normalised, int) const
{
    const auto gain = 20.0f * std::log10 (normalised);
    // The logarithm of 0 is minus infinity, so zero and anything quieter than the floor show as
    // -50.00dB; 0.5 shows as -6.02dB.
    return juce::String (normalised > 0.0f && gain > decibelFloor ? gain : decibelFloor, 2) + "dB";
}

float DecibelsParameterMod::getRealValueForText (const juce::String& text) const
{
    const auto decibels = (float) text.getDoubleValue();
    // A text at or below the floor reads as gain 0, so the lowest text gives full silence rather
    // than a faint rest.
    return normalisedToReal (decibels > decibelFloor ? std::pow (10.0f, decibels / 20.0f) : 0.0f);
}

//==============================================================================
juce::String PanParameterMod::getText (float normalised, int) const
{
    const auto number = juce::String (100.0f * normalised - 50.0f, 2);

    // The centre shows no side letter.
    if (isWithinFloatPrecision (0.5f, normalised))
        return number;

    // The minus sign stays beside the letter: 0.25 reads "-25.00 L" and 0.75 reads "25.00 R".
    return number + (normalised > 0.5f ? " R" : " L");
}

float PanParameterMod::getRealValueForText (const juce::String& text) const
{
    // Only the number is read, so the sign decides the side: -25 gives 0.25.
    return normalisedToReal (((float) text.getDoubleValue() + 50.0f) / 100.0f);
}
