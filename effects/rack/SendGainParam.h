#pragma once

#include "core/parameters/FloatParameterMod.h"

// A send level of the rack: 0 .. 1, the normalised value being the linear
// gain. Its text is the level in dB with two decimals and a sign ("+0.00 dB",
// "-6.02 dB"), "-INF dB" at -60 dB and below. The ID is the display name
// without spaces.
class SendGainParam : public FloatParameter
{
public:
    explicit SendGainParam (const juce::String& sendName);
    juce::String getText (float normalised, int maximumStringLength) const override;

    static juce::String levelText (float gain);
};

// A send level that the modulation matrices can also move (the insert taps).
class SendGainParamMod : public FloatParameterMod
{
public:
    explicit SendGainParamMod (const juce::String& sendName);
    juce::String getText (float normalised, int maximumStringLength) const override;
};
