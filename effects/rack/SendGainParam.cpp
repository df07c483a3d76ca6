/*
 * Builds the two kinds of send level parameter and gives both the same decibel text through one
 * shared formatter.
 */
#include "effects/rack/SendGainParam.h"

#include <cmath>

SendGainParam::SendGainParam (const juce::String& sendName)
    : FloatParameter (sendName.removeCharacters (" "), sendName, {}, 0.0f, 1.0f, 0.0f)
{
}

juce::String SendGainParam::getText (float normalised, int) const
{
    return levelText (normalised);
}

juce::String SendGainParam::levelText (float gain)
{
    // The test for a gain above zero keeps log10 away from 0. A gain of 0.25 gives -12.04 dB, and
    // 0.0005 gives about -66, shown as "-INF dB".
    const auto decibels = gain > 0.0f ? juce::jmax (-100.0f, 20.0f * std::log10 (gain)) : -100.0f;

    if (decibels <= -60.0f)
        return "-INF dB";

    return (decibels >= 0.0f ? "+" : "") + juce::String (decibels, 2) + " dB";
}

SendGainParamMod::SendGainParamMod (const juce::String& sendName)
    : FloatParameterMod (sendName.removeCharacters (" "), sendName, sendName.removeCharacters (" "), sendName, {}, 0.0f, 1.0f, 0.0f, false)
{
}

juce::String SendGainParamMod::getText (float normalised, int) const
{
    return SendGainParam::levelText (normalised);
}
