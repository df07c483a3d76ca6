#pragma once

#include "core/parameters/FloatParameterMod.h"

// A modulatable fraction shown as a percentage: the real value times 100 with
// two decimals, a blank and the label (0.5 shows as "50.00 %").
class FloatParameterPercentage : public FloatParameterMod
{
public:
    using FloatParameterMod::FloatParameterMod;

    juce::String getText (float normalised, int maximumStringLength) const override;
};
