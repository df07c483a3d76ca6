#pragma once

#include "ui/controls/numbers/NumberSliderLookAndFeel.h"

// A number box of the equaliser page: the value as text (drag or type it)
// between a left and a right arrow that step it by one interval. The page's
// look-and-feel draws the text.
class EqNumberBox : public juce::Component,
                    private juce::Button::Listener
{
public:
    EqNumberBox();
    ~EqNumberBox() override;

    juce::Slider& getSlider() noexcept { return slider; }
    juce::DrawableButton& getArrow (bool right) noexcept { return right ? rightArrow : leftArrow; }

    // Tints the text and the arrows.
    void applyBandColour (juce::Colour colour);

    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;

    juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove };
    juce::DrawableButton leftArrow { "left Arrow Button", juce::DrawableButton::ImageFitted };
    juce::DrawableButton rightArrow { "right Arrow Button", juce::DrawableButton::ImageFitted };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqNumberBox)
};
