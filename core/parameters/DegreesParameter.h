#pragma once

#include "core/parameters/FloatParameter.h"

// A continuous parameter shown in degrees: the normalised value times 180,
// with two decimals, a space and the unit ("90.00 °" at 0.5). A text is read
// back the same way. DegreesParameterMod shows its values by the same rule.
class DegreesParameter : public FloatParameter
{
public:
    using FloatParameter::FloatParameter;

    juce::String getText (float normalised, int maximumStringLength) const override;
    float getRealValueForText (const juce::String& text) const override;

    static juce::String textOf (float normalised, const juce::String& unit);
    static float normalisedOf (const juce::String& text);
};
