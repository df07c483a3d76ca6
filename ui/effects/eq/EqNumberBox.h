#pragma once

#include "ui/controls/numbers/NumberSliderLookAndFeel.h"

// A number box of the equaliser page: the value as text (drag or type it)
// between a left and a right arrow that step it by one interval.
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
    // The value in the editor's label font, times the UI scale.
    class NumberLook : public NumberSliderLookAndFeel
    {
    public:
        juce::Font getNumberFont (juce::Component& component) override;
    };

    void buttonClicked (juce::Button* button) override;

    NumberLook numberLook;
    juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove };
    juce::DrawableButton leftArrow { "left Arrow Button", juce::DrawableButton::ImageFitted };
    juce::DrawableButton rightArrow { "right Arrow Button", juce::DrawableButton::ImageFitted };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqNumberBox)
};
