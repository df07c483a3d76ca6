#pragma once

#include "ui/controls/parameters/ParamSlider.h"

// The arpeggiator's tempo: a drag moves it in whole BPM (a half to the even
// neighbour), while typed values, the arrows and automation keep fractions
// on the slider's interval.
class ArpBpmSlider : public ParamSlider
{
public:
    using ParamSlider::ParamSlider;
    ~ArpBpmSlider() override;

    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;
};
