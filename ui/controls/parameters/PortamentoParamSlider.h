#pragma once

#include "ui/controls/parameters/ParamSlider.h"

// The portamento time box: a time in milliseconds, shown in seconds from one
// second up.
class PortamentoParamSlider : public ParamSlider
{
public:
    using ParamSlider::ParamSlider;

    juce::String getTextFromValue (double milliseconds) override;
};
