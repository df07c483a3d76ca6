#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PyxAudioProcessor;
class PyxLookAndFeel;

// The synthesizer's editor window. For now it shows the product's name and
// version; the skinned panels take its place. Every open editor shares one
// default look-and-feel, which is the framework's default while any is open.
class PyxEditor : public juce::AudioProcessorEditor
{
public:
    class DefaultLookAndFeel;

    explicit PyxEditor (PyxAudioProcessor& processor);
    ~PyxEditor() override;

    // The shared look-and-feel this editor draws with, the one the skin fills.
    PyxLookAndFeel& getEditorLookAndFeel() const noexcept;

    void paint (juce::Graphics& g) override;

private:
    DefaultLookAndFeel* const defaultLookAndFeel;
    juce::String title;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxEditor)
};
