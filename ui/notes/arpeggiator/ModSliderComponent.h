#pragma once

#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"
#include "ui/controls/meters/PopupBubbleComponent.h"

// One step lane of the arpeggiator page: 64 bar sliders "modSlider1" ..
// "modSlider64", each bound to the lane's "step<i>" value, of which the 16
// of the shown bar stand side by side. Dragging across the strip paints the
// values (1 at the top, 0 at the bottom) with a bubble reading out the value
// under the pointer: percent, or 0..127 for the velocity lane. The sliders
// take no clicks themselves. The look-and-feel's multi-slider hooks draw the
// strip's background and keep the bars apart. The lane is read and written
// under laneLock, which whoever changes it on another thread holds. Message
// thread.
class ModSliderComponent : public juce::Component
{
public:
    static constexpr int numSteps = 64, stepsPerBar = 16;
    static constexpr int barColourId = 0x2001001;

    ModSliderComponent (const juce::String& name, juce::ValueTree lane, const juce::CriticalSection& laneLock,
                        bool showsPercent);
    ~ModSliderComponent() override;

    void showBar (int bar);
    int getShownBar() const noexcept { return shownBar; }
    // The bars' colour and look, from the skin.
    void setBarLook (juce::Colour colour, float blockTransparency, float borderTransparency, int borderThickness);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The read-out of a value in this lane's form.
    juce::String valueText (float value) const;
    // The read-out of the step last under the pointer (hovered or painted),
    // which the editor's hover help shows.
    const juce::String& getHoverText() const noexcept { return hoverText; }

    juce::OwnedArray<juce::Slider> sliders;
    PopupBubbleComponent bubble { this };

private:
    // Draws a step as a bar from its value down, in the lane's colour, the
    // bar gap short of its slot.
    struct ModSliderLAF : public OrvaneLookAndFeel
    {
        ModSliderLAF();
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                               float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

        int borderThickness = 0;
        float blockTransparency = 0, borderTransparency = 0;
    };

    float getSlotWidth() const noexcept { return (float) (getWidth() + gap) * 0.0625f; }
    // The shown bar's step under x, 0..15.
    int stepAt (int x) const;

    ModSliderLAF sliderLook;
    int shownBar = -1;
    juce::String hoverText;
    const int gap = 1;
    const bool showsPercent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSliderComponent)
};
