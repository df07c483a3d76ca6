#pragma once

#include "ui/effects/editors/distortion/DistFxSlider.h"

// A distortion knob that runs backwards: turning it clockwise lowers its
// value (the bit crusher's depth, whose value 0 is 16 bits, so clockwise
// means more bits). Its value stays the Ctrl parameter's value; only the
// track, the knob's angle and the drag direction are mirrored.
class DistFxSliderReverse : public DistFxSlider
{
public:
    using DistFxSlider::DistFxSlider;

    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;
};
