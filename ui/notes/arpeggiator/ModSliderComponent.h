#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One step lane of the arpeggiator page: 64 bar sliders "modSlider1" ..
// "modSlider64", each bound to the lane's "step<i>" value, of which the 16
// of the shown bar are visible side by side. Values run 0..1; the velocity
// lane reads out 0..127. Message thread.
class ModSliderComponent : public juce::Component
{
public:
    static constexpr int numSteps = 64, stepsPerBar = 16;
    static constexpr int barColourId = 0x2001001;

    ModSliderComponent (const juce::String& name, juce::ValueTree lane, bool velocityReadOut);
    ~ModSliderComponent() override;

    void showBar (int bar);
    // The bars' colour (also under barColourId) and their opacity.
    void setBarLook (juce::Colour colour, float blockTransparency);
    int getShownBar() const noexcept { return shownBar; }
    void resized() override;

    juce::OwnedArray<juce::Slider> sliders;

private:
    // Draws a step as a bar in the lane's colour over a dark recess.
    struct ModSliderLAF : public juce::LookAndFeel_V4
    {
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                               float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    };

    ModSliderLAF sliderLook;
    int shownBar = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSliderComponent)
};
