#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "ui/controls/parameters/ParamSlider.h"

// A knob of the distortion editor: a slot's Ctrl parameter, its value text
// from the module's distortion kind, chosen by the knob's text type.
class DistFxSlider : public ParamSlider
{
public:
    enum TextType
    {
        driveText = 0,     // the kind's drive text ("12.3 dB")
        percentText = 1,   // the value as a percentage with two decimals ("45.00 %")
        frequencyText = 2, // the feedback frequency ("440.00 Hz")
        controlText1 = 3,  // the kind's text of its control 1, 2 or 3
        controlText2 = 4,
        controlText3 = 5
    };

    DistFxSlider (PluginParameter* control, const Distortion& algorithm, int textType);

    juce::String getTextFromValue (double value) override;

    int getTextType() const noexcept { return textType; }

private:
    const Distortion& algorithm;
    const int textType;
};
