/*
 * Checks both directions of the slider's text conversion: a value from 0 to 1 is shown as a
 * percentage with two decimals, and a typed percentage, with or without the suffix, becomes the
 * fraction again.
 */
#include "ui/controls/strips/PercentageSlider.h"

#include <gtest/gtest.h>

TEST (PercentageSliderTest, ShowsHundredthsOfAPercentAndReadsTypedPercents)
{
    PercentageSlider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    knob.setRange (0.0, 1.0);
    knob.setTextValueSuffix ("%");

    for (const auto& [value, text] : { std::pair { 0.375, "37.50 %" }, { 0.0125, "1.25 %" }, { 1.0, "100.00 %" } })
        EXPECT_EQ (knob.getTextFromValue (value), text) << value;

    for (const auto* typed : { "50", "50 %", "50%" })
        EXPECT_FLOAT_EQ ((float) knob.getValueFromText (typed), 0.5f) << typed;
}
