#pragma once

#include "core/parameters/FloatParameter.h"
#include "core/modulation/PyxModulationDestination.h"

// A continuous parameter that the modulation matrices can target.
class FloatParameterMod : public FloatParameter, public PyxModulationDestination
{
public:
    FloatParameterMod (const juce::String& parameterID, const juce::String& parameterName,
                       const juce::String& idName, const juce::String& displayName, const juce::String& parameterLabel,
                       float minimumReal, float maximumReal, float defaultReal, bool perVoice);
};

// Shows the normalised value times 180, in degrees.
class DegreesParameterMod : public FloatParameterMod
{
public:
    using FloatParameterMod::FloatParameterMod;
    juce::String getText (float normalised, int maximumStringLength) const override;
    float getRealValueForText (const juce::String& text) const override;
};

// Shows the normalised value as a gain in decibels, floored at -50 dB.
class DecibelsParameterMod : public FloatParameterMod
{
public:
    using FloatParameterMod::FloatParameterMod;
    juce::String getText (float normalised, int maximumStringLength) const override;
    float getRealValueForText (const juce::String& text) const override;
};

// Shows the normalised value as a pan position from -50 L to 50 R.
class PanParameterMod : public FloatParameterMod
{
public:
    using FloatParameterMod::FloatParameterMod;
    juce::String getText (float normalised, int maximumStringLength) const override;
    float getRealValueForText (const juce::String& text) const override;
};
