/*
 * Draws a bar whose filled width follows a step count.
 */
#include "ui/notes/arpeggiator/StepArpSequenceLengthIndicator.h"

StepArpSequenceLengthIndicator::StepArpSequenceLengthIndicator()
{
    setName ("sequenceLengthIndicator");
    setInterceptsMouseClicks (false, false);
    setColour (fillColourId, juce::Colour (0xff0f6183));
}

void StepArpSequenceLengthIndicator::setValue (int stepsInside)
{
    const auto newValue = juce::jmax (0, stepsInside);

    if (newValue != value)
    {
        value = newValue;
        repaint();
    }
}

void StepArpSequenceLengthIndicator::paint (juce::Graphics& g)
{
    g.setColour (findColour (fillColourId));
    // Multiplying before dividing keeps the precision: 160 pixels and 5 steps give 50, where 5 /
    // 16 first would give 0.
    g.fillRect (0, 0, getWidth() * value / 16, getHeight());
}
