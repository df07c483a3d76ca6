#pragma once

#include <juce_core/juce_core.h>

// The synthesizer that plays the processor's voices. This is the part the
// oscillator parameters rely on: the factory sub-oscillator tables and the
// setter of an oscillator's sub waveform.
class PyxSynth
{
public:
    // Makes the table at path the sub waveform of main oscillator oscIndex
    // (0..2). Giving the path already recorded for the oscillator does nothing.
    void setSubOscTable (int oscIndex, const juce::String& path);

    // The factory sub tables "Square.wav", "Triangle.wav" and "Sine.aif" that
    // open as audio, in this order; the sub-wave choice indexes this list.
    juce::StringArray subOscTableFiles;

    // The path recorded for each main oscillator's sub table.
    juce::StringArray subOscFiles;
};
