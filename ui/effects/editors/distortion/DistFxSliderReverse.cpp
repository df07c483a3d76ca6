#include "ui/effects/editors/distortion/DistFxSliderReverse.h"

#include "ui/controls/parameters/ModifyParamAction.h"

#include <cmath>

// The parameter takes the mirrored proportion back: the knob's own place on
// the unmirrored track, which on the 0 .. 1 Ctrl range is its value.
void DistFxSliderReverse::valueChanged()
{
    PluginParameter::ModifyParamAction::apply (*parameter, (float) (1.0 - valueToProportionOfLength (getValue())),
                                               undoManager);
}

double DistFxSliderReverse::proportionOfLengthToValue (double proportion)
{
    return DistFxSlider::proportionOfLengthToValue (1.0 - proportion);
}

double DistFxSliderReverse::valueToProportionOfLength (double value)
{
    return 1.0 - DistFxSlider::valueToProportionOfLength (value);
}

void DistFxSliderReverse::updateFromParameter()
{
    const auto real = (double) parameter->getRealValue();

    if (std::abs (real - getValue()) > juce::jmax (getInterval() * 0.25, 0.000001))
        setValue (proportionOfLengthToValue (1.0 - parameter->getValue()), juce::dontSendNotification);
}
