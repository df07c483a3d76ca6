#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The block data of one filter slot, shared by every voice: the processor
// fills it once per block and the voices' filter stage reads it.
struct FilterSlotData
{
    // Grows the four buffers to numSamples, zeroed. Buffers already that long
    // are left as they are.
    void ensureSize (int numSamples);

    int32_t filterType = -1; // 0 = no filter, n = model n - 1; -1 before the first block
    juce::AudioBuffer<float> cutoff { 1, 0 };         // normalised: slot plus master frequency
    juce::AudioBuffer<float> resonance { 1, 0 };      // normalised: slot plus master resonance
    juce::AudioBuffer<float> envelopeAmount { 1, 0 }; // -1..1
    juce::AudioBuffer<float> gain { 1, 0 };           // linear pre/post gain
};
