/*
 * Converts between numbers and texts with units. For display, forDisplay splits a parameter's text
 * into number and unit, withUnit picks the unit by the value's size, and the helpers below round
 * it. For typing, realFromTyped turns the typed unit into a factor and hands the parameter a
 * number in its own units. A text that does not split into one number and one unit is shown
 * unchanged.
 */
#include "ui/controls/numbers/ValueText.h"

#include "core/parameters/PluginParameter.h"

namespace pyx::valuetext
{
namespace
{
    bool isSeconds (const juce::String& unit) { return unit == "sec" || unit == "s"; }

    // The text's unit word after its number, lower case ("khz", "ms", "s").
    juce::String typedUnit (const juce::String& text)
    {
        return text.trim().trimCharactersAtStart ("+-0123456789.eE").trim().toLowerCase();
    }

    // How many of the parameter's units one typed unit is worth.
    double typedScale (const juce::String& unit, const juce::String& typed)
    {
        // A bare "k" is enough, so "2k" counts as 2000 Hz.
        if (unit == "Hz" && typed.startsWith ("k"))
            return 1000.0;

        if (isSeconds (unit) && typed == "ms")
            return 0.001;

        if (unit == "ms" && (typed == "s" || typed == "sec"))
            return 1000.0;

        return 1.0;
    }

    // The value with at most that many decimals, trailing zeros dropped.
    juce::String upToDecimals (double value, int decimals)
    {
        // Zeros go before the point: "10.0" becomes "10." and then "10". The whole-number branch
        // is not trimmed, or 100 would turn into 1.
        const auto text = decimals > 0 ? juce::String (value, decimals).trimCharactersAtEnd ("0").trimCharactersAtEnd (".")
                                       : juce::String ((juce::int64) std::round (value));
        // A small negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
        return text == "-0" ? juce::String ("0") : text;
    }
}

juce::String number (double value)
{
    const auto size = std::abs (value);
    return upToDecimals (value, size < 10.0 ? 2 : (size < 100.0 ? 1 : 0));
}

juce::String withUnit (double value, const juce::String& unit)
{
    if (unit == "Hz" && std::abs (value) >= 1000.0)
        return upToDecimals (value / 1000.0, 2) + " kHz";

    if (isSeconds (unit))
        return std::abs (value) < 1.0 ? number (value * 1000.0) + " ms" : number (value) + " s";

    if (unit == "ms" && std::abs (value) >= 1000.0)
        return number (value / 1000.0) + " s";

    return unit.isEmpty() ? number (value) : number (value) + " " + unit;
}

juce::String forDisplay (const juce::String& parameterText)
{
    const auto text = parameterText.trim();

    // Here the unit may touch its number, so there may be no space to split at.
    if (! text.containsOnly ("+-0123456789. ") && text.endsWith ("dB"))
        return withUnit (text.dropLastCharacters (2).trim().getDoubleValue(), "dB");

    const auto space = text.indexOfChar (' ');
    const auto numberPart = space < 0 ? text : text.substring (0, space);

    if (numberPart.isEmpty() || ! numberPart.containsOnly ("+-0123456789.")
        || ! numberPart.containsAnyOf ("0123456789"))
        return parameterText;

    const auto unit = space < 0 ? juce::String() : text.substring (space + 1).trim();

    // In "1 / 4" the part after the first space is "/ 4", which is no unit, so the text stays
    // whole.
    if (unit.containsAnyOf ("0123456789 "))
        return parameterText;

    return withUnit (numberPart.getDoubleValue(), unit);
}

float realFromTyped (const PluginParameter& parameter, const juce::String& text)
{
    const auto scale = typedScale (parameter.getLabel(), typedUnit (text));

    // Without a conversion the parameter gets the text as typed, names included.
    if (scale == 1.0)
        return parameter.getRealValueForText (text);

    // "10 ms" for a parameter in seconds is passed on as "0.010000".
    return parameter.getRealValueForText (juce::String (text.getDoubleValue() * scale, 6));
}
}
