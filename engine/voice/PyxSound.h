#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The synthesiser's one sound: every voice plays it, on every note and channel.
class PyxSound : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};
