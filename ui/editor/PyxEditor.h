#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PyxAudioProcessor;

// The synthesizer's editor window. For now it shows the product's name and
// version; the skinned panels take its place.
class PyxEditor : public juce::AudioProcessorEditor
{
public:
    explicit PyxEditor (PyxAudioProcessor& processor);

    void paint (juce::Graphics& g) override;

private:
    juce::String title;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxEditor)
};
