/*
 * Turns a distortion knob's value into text, either through the distortion kind it refers to or as
 * its own percentage, as the text type fixed at construction selects.
 */
#include "ui/effects/editors/distortion/DistFxSlider.h"

DistFxSlider::DistFxSlider (PluginParameter* control, const Distortion& kind, int type)
    : ParamSlider (control, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr),
      algorithm (kind),
      textType (type)
{
}

juce::String DistFxSlider::getTextFromValue (double value)
{
    const auto v = (float) value;

    switch (textType)
    {
        case driveText:     return algorithm.getDriveText (v);
        case percentText:   return juce::String (value * 100.0, 2) + " %";
        case frequencyText: return algorithm.getFrequencyText (v);
        // The three types are consecutive, so their distance from controlText1 is the 0-based
        // control index: controlText2 (4) asks for control 1.
        case controlText1:
        case controlText2:
        case controlText3:  return algorithm.getControlText (textType - controlText1, v);
        default:            return ParamSlider::getTextFromValue (value);
    }
}
