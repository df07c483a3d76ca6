#include "ui/editor/PyxEditor.h"

#include "core/PyxAudioProcessor.h"

PyxEditor::PyxEditor (PyxAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor),
      title (processor.getName() + " " + processor.getVersionString())
{
    setResizable (true, true);
    setSize (640, 360);
}

void PyxEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (32.0f);
    g.drawFittedText (title, getLocalBounds(), juce::Justification::centred, 1);
}
