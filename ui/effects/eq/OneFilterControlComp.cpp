/*
 * Sets up three captioned number boxes and passes their sliders' events on through callbacks.
 * Values come in silently through showValues and go out through onValueChanged, so a refresh isn't
 * reported back as an edit. The order of Value ties boxes, captions and columns together by index.
 */
#include "ui/effects/eq/OneFilterControlComp.h"

OneFilterControlComp::OneFilterControlComp()
{
    const char* const texts[] { "FREQ", "GAIN", "Q-FACTOR" };

    for (size_t i = 0; i < boxes.size(); ++i)
    {
        captions[i].setJustificationType (juce::Justification::centred);
        captions[i].setText (texts[i], juce::dontSendNotification);
        addAndMakeVisible (captions[i]);
        addAndMakeVisible (boxes[i]);
        boxes[i].getSlider().addListener (this);
    }

    auto& frequency = getBox (Value::frequency).getSlider();
    frequency.setRange (20.0, 20000.0, 1.0);
    // The skew is worked out from the current range, so setRange comes first. 500 Hz then sits at
    // half the slider's travel.
    frequency.setSkewFactorFromMidPoint (500.0);
    frequency.setTextValueSuffix (" Hz");

    auto& gain = getBox (Value::gain).getSlider();
    gain.setRange (-15.0, 15.0, 0.1);
    gain.setTextValueSuffix (" dB");

    getBox (Value::q).getSlider().setRange (0.5, 25.0, 0.001);
}

void OneFilterControlComp::showValues (double frequency, double gain, double q)
{
    for (auto [which, value] : { std::pair { Value::frequency, frequency }, std::pair { Value::q, q },
                                 std::pair { Value::gain, gain } })
    {
        auto& slider = getBox (which).getSlider();

        // The slider snaps to its interval: 1000.4 Hz shows as 1000, still differs at the next
        // call and is silently set again.
        if ((float) slider.getValue() != (float) value)
            slider.setValue (value, juce::dontSendNotification);
    }
}

void OneFilterControlComp::sliderValueChanged (juce::Slider* slider)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        if (slider == &boxes[i].getSlider() && onValueChanged)
            onValueChanged ((Value) i, slider->getValue());
}

// The callback doesn't tell which box is dragged. An arrow click arrives through
// sliderValueChanged without this frame.
void OneFilterControlComp::sliderDragStarted (juce::Slider*)
{
    if (onDragStarted)
        onDragStarted();
}

void OneFilterControlComp::sliderDragEnded (juce::Slider*)
{
    if (onDragEnded)
        onDragEnded();
}

void OneFilterControlComp::applyBandColour (juce::Colour colour)
{
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        captions[i].setColour (juce::Label::textColourId, colour);
        boxes[i].applyBandColour (colour);
    }
}

void OneFilterControlComp::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto c = juce::roundToInt (0.23f * w);
    const auto r = juce::roundToInt (0.16f * h);
    // At 300 x 100, c is 69 and r is 16: the columns start at 0, 104 and 214, the captions reach
    // from 16 to 40 and the boxes from 48 to 87.
    const int columns[] { 0, juce::roundToInt (0.5f * w) - juce::roundToInt (2.0f * (float) c / 3.0f),
                          getWidth() - juce::roundToInt (1.25f * (float) c) };

    for (size_t i = 0; i < boxes.size(); ++i)
    {
        captions[i].setBounds (columns[i], r, c, juce::roundToInt (0.24f * h));
        boxes[i].setBounds (columns[i], 3 * r, c, juce::roundToInt (0.39f * h));
    }
}
