#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Turns any slider into a number box: the whole slider is its text box, the
// value is drawn as text (rotated to read upward in a tall box), dragging on
// the text moves the value and a click types one. Held by value by the panel
// or pop-up that uses it, which clears its components' look-and-feel first.
class NumberSliderLookAndFeel : public juce::LookAndFeel_V3
{
public:
    // The slider's text box: hands the mouse to its slider and opens its
    // editor on the slider's edit clicks.
    class SliderLabelComp : public juce::Label
    {
    public:
        SliderLabelComp();
        ~SliderLabelComp() override;

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;
        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
        void editorShown (juce::TextEditor* textEditor) override;

    private:
        juce::Slider* findSlider() const;
    };

    ~NumberSliderLookAndFeel() override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

    virtual juce::Font getNumberFont (juce::Component& component);

protected:
    // Whether a slider's value colour, when the slider sets none, comes from
    // its parents before the look-and-feel.
    bool valueColourFromAncestors = false;
};
