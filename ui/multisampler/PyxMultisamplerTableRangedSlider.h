#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A range slider of the multisample zone table: two values for a key or
// velocity range, one for a single value such as a root key. The look-and-feel
// draws its bar and values as text, as note names when the table sets the
// property "displayNotes".
class PyxMultisamplerTableRangedSlider : public juce::Slider
{
public:
    explicit PyxMultisamplerTableRangedSlider (bool isRange)
        : juce::Slider (isRange ? juce::Slider::TwoValueHorizontal : juce::Slider::LinearHorizontal,
                        juce::Slider::NoTextBox)
    {
    }

    ~PyxMultisamplerTableRangedSlider() override = default;
};
