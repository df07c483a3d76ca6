#include "ui/notes/arpeggiator/ModSliderComponent.h"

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
        addChildComponent (slider);
    }

    showBar (0);
}

void ModSliderComponent::showBar (int bar)
{
    shownBar = bar;

    for (int i = 0; i < numSteps; ++i)
        sliders[i]->setVisible (i / stepsPerBar == bar);

    resized();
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
