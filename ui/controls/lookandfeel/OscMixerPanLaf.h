#pragma once

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

// The oscillator mixer's pan sliders: only the strip image, as a bare thumb at
// the slider's position, never scaled by the skin's image scale. A slider
// without a strip image draws nothing. Held by the mixer.
class OscMixerPanLaf : public PyxLookAndFeel
{
public:
    OscMixerPanLaf();
    ~OscMixerPanLaf() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                     juce::Slider& slider) override;
};
