#include "ui/notes/arpeggiator/ModSliderComponent.h"

#include "ui/controls/Palette.h"

ModSliderComponent::ModSliderComponent (const juce::String& name, juce::ValueTree lane, bool velocityReadOut)
{
    setName (name);

    for (int i = 0; i < numSteps; ++i)
    {
        auto* slider = sliders.add (new juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox));
        slider->setName ("modSlider" + juce::String (i + 1));
        slider->setRange (0.0, 1.0);
        slider->setSliderSnapsToMousePosition (true);
        slider->getValueObject().referTo (lane.getPropertyAsValue ("step" + juce::String (i), nullptr));

        if (velocityReadOut)
            slider->textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 127.0)); };
        else
            slider->textFromValueFunction = [] (double v) { return juce::String (v * 100.0, 2) + " %"; };

        slider->setPopupDisplayEnabled (true, true, this);
        slider->setLookAndFeel (&sliderLook);
        addChildComponent (slider);
    }

    showBar (0);
}

ModSliderComponent::~ModSliderComponent()
{
    for (auto* slider : sliders)
        slider->setLookAndFeel (nullptr);
}

void ModSliderComponent::ModSliderLAF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                         float sliderPos, float, float, juce::Slider::SliderStyle,
                                                         juce::Slider& slider)
{
    g.setColour (pyx::palette::recess);
    g.fillRect (x, y, width, height);
    const auto bar = juce::Rectangle<float> ((float) x, sliderPos, (float) width, (float) (y + height) - sliderPos);
    const auto colour = slider.findColour (juce::Slider::trackColourId);
    g.setColour (colour);
    g.fillRect (bar);
    g.setColour (colour.withAlpha (1.0f));
    g.drawRect (bar, 1.0f);
}

void ModSliderComponent::showBar (int bar)
{
    shownBar = bar;

    for (int i = 0; i < numSteps; ++i)
        sliders[i]->setVisible (i / stepsPerBar == bar);

    resized();
}

void ModSliderComponent::setBarLook (juce::Colour colour, float blockTransparency)
{
    setColour (barColourId, colour);

    for (auto* slider : sliders)
    {
        slider->setColour (juce::Slider::trackColourId, colour.withAlpha (blockTransparency));
        slider->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::white.withAlpha (0.0f));
    }
}

void ModSliderComponent::resized()
{
    const float width = (float) getWidth() / stepsPerBar;

    for (int k = 0; k < stepsPerBar; ++k)
    {
        const int left = juce::roundToInt (width * (float) k), right = juce::roundToInt (width * (float) (k + 1));
        sliders[shownBar * stepsPerBar + k]->setBounds (left + 1, 0, juce::jmax (0, right - left - 2), getHeight());
    }
}
