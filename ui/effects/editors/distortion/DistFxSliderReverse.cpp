#include "ui/effects/editors/distortion/DistFxSliderReverse.h"

double DistFxSliderReverse::proportionOfLengthToValue (double proportion)
{
    return DistFxSlider::proportionOfLengthToValue (1.0 - proportion);
}

double DistFxSliderReverse::valueToProportionOfLength (double value)
{
    return 1.0 - DistFxSlider::valueToProportionOfLength (value);
}
