#pragma once

#include "ui/effects/editors/distortion/DistFxSlider.h"

// A distortion knob that runs backwards: turning it clockwise lowers its
// value (the bit crusher's depth, whose value 0 is 16 bits, so clockwise
// means more bits). The track, the knob's angle and the drag direction are
// mirrored; the parameter keeps holding the knob's own value.
class DistFxSliderReverse : public DistFxSlider
{
public:
    using DistFxSlider::DistFxSlider;

    void valueChanged() override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;
    void updateFromParameter() override;
};
