#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// A slider drawn by the look-and-feel from a skin image strip: square frames
// stacked top to bottom, one per position, optionally with a second column
// holding the disabled look of every frame. The skin sets the members after
// construction and repaints; until then the look-and-feel draws the plain
// framework slider.
class StripImageSlider : public juce::Slider
{
public:
    StripImageSlider (juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition textBoxPosition);
    ~StripImageSlider() override;

    bool hitTest (int x, int y) override;

    // The frame of the strip that shows the given proportion (0..1) in the
    // current enabled state; empty when the strip holds no whole frame.
    juce::Rectangle<int> getFrameArea (double proportion) const;

    // True when the disabled column is shown: the slider or an ancestor is
    // disabled, or the panel asks for it with the property "drawAsDisabled".
    bool showsDisabledFrames() const;

    juce::Image stripImage;
    bool highResolution = false;
    float imageScale = 1.0f;
    bool hasDisabledFrames = false;
    // 0: the whole rectangle takes the mouse; else only pixels above this alpha.
    uint8_t alphaThreshold = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripImageSlider)
};
