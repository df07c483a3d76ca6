/*
 * Covers its area with white at one-fifth opacity and centres the relink prompt in it, leaving out
 * the bottom 30 pixels when the component is taller than that.
 */
#include "ui/panels/sampler/FileMissingComp.h"

FileMissingComp::FileMissingComp()
    : juce::Component ("samplerFileMissingComp")
{
}

void FileMissingComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 0x33));
    g.setColour (juce::Colours::white);
    const auto height = getHeight() > 30 ? getHeight() - 30 : getHeight();
    g.drawText ("File Missing. Click to relink.", 0, 0, getWidth(), height, juce::Justification::centred, true);
}
