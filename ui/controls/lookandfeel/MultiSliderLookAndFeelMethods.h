#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a row of bar sliders (the arpeggiator's step lanes) asks of its
// look-and-feel: its background and the gap between neighbouring bars.
class MultiSliderLookAndFeelMethods
{
public:
    static constexpr int multiSliderBackgroundColourId = 0x0c109cf0;

    virtual ~MultiSliderLookAndFeelMethods() = default;

    virtual void fillMultiSliderBackground (juce::Graphics& g) = 0;
    virtual float getMultiSliderBarGap() = 0;
};
