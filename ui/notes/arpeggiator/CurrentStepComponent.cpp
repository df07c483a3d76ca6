/*
 * Marks one sixteenth of its width as a tinted, outlined block and lets clicks pass through.
 */
#include "ui/notes/arpeggiator/CurrentStepComponent.h"

CurrentStepComponent::CurrentStepComponent()
{
    setName ("currentStep");
    setInterceptsMouseClicks (false, false);
}

void CurrentStepComponent::setStep (int newStep)
{
    if (newStep != step)
    {
        step = newStep;
        repaint();
    }
}

void CurrentStepComponent::paint (juce::Graphics& g)
{
    if (! juce::isPositiveAndBelow (step, 16))
        return;

    const float width = (float) getWidth() / 16.0f;
    // At a width of 672 a step is 42 wide: step 3 spans 126 to 168 and is drawn from 127 to 167.
    const auto block = juce::Rectangle<float> (width * (float) step, 0.0f, width, (float) getHeight()).reduced (1.0f, 0.0f);
    g.setColour (colour.withAlpha (blockTransparency));
    g.fillRect (block);
    g.setColour (colour.withAlpha (borderTransparency));
    g.drawRect (block, (float) borderThickness);
}
