#pragma once

#include "ui/controls/lookandfeel/MultiSliderLookAndFeelMethods.h"
#include "ui/controls/meters/PeakMeterComponent.h"

// The in-house base look-and-feel: the framework's V3 look, with strip-image
// sliders drawn from their skin images (a linear one on the track the skin
// paints behind it), peak meters drawn as a bar or a row of one-pixel bars,
// and the background and bar gap of rows of bar sliders. Held by value by its
// owner (an editor, an effect editor, or the editor look-and-feel built on
// it).
class OrvaneLookAndFeel : public juce::LookAndFeel_V3,
                          public MultiSliderLookAndFeelMethods,
                          public PeakMeterComponent::OrvaneLookAndFeelMethods
{
public:
    OrvaneLookAndFeel();
    ~OrvaneLookAndFeel() override;

    // Nothing for a strip-image slider with its image, whose track is the
    // skin's; the framework's groove for any other.
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                     juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    int getSliderThumbRadius (juce::Slider& slider) override;

    // Fills the clip with the multi-slider background colour (transparent unless set).
    void fillMultiSliderBackground (juce::Graphics& g) override;
    float getMultiSliderBarGap() override { return 2.0f; }

    void drawPeakMeter (juce::Graphics& g, PeakMeterComponent& meter, float linearLevel, float levelDb) override;

    // What a menu window covered is repainted when it goes (MenuWindowRepaint.h).
    void preparePopupMenuWindow (juce::Component& window) override;

    static bool isVerticalStyle (juce::Slider::SliderStyle style);

protected:
    // The meter's level as a proportion of its range (not clamped above 1).
    static float getMeterProportion (const PeakMeterComponent& meter, float levelDb);

    // Fills a vertical meter up to the level, or lights litBars one-pixel bars
    // of a horizontal one and draws the rest at half brightness.
    static void paintMeter (juce::Graphics& g, PeakMeterComponent& meter, float levelDb, int litBars);
};
