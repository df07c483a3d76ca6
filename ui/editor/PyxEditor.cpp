#include "ui/editor/PyxEditor.h"

#include "core/PyxAudioProcessor.h"
#include "ui/editor/PyxEditorDefaultLookAndFeel.h"

PyxEditor::PyxEditor (PyxAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor),
      defaultLookAndFeel (DefaultLookAndFeel::acquire()),
      title (processor.getName() + " " + processor.getVersionString())
{
    setLookAndFeel (defaultLookAndFeel);
    setResizable (true, true);
    setSize (640, 360);
}

PyxEditor::~PyxEditor()
{
    setLookAndFeel (nullptr);
    DefaultLookAndFeel::release();
}

PyxLookAndFeel& PyxEditor::getEditorLookAndFeel() const noexcept
{
    return *defaultLookAndFeel;
}

void PyxEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (32.0f);
    g.drawFittedText (title, getLocalBounds(), juce::Justification::centred, 1);
}
