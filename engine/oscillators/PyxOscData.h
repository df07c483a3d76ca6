#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <initializer_list>

// The block data of one oscillator, shared by every voice: the processor fills
// it once per block, before the voices render, and the voices only read it.
// The buffers hold one value per sample of the block.
class PyxOscData
{
public:
    PyxOscData() = default;
    virtual ~PyxOscData() = default;

    // Grows the block buffers to numSamples and, with clear, zeroes them. A
    // buffer already that long is left as it is.
    virtual void prepare (int numSamples, bool clear);

    juce::AudioBuffer<float> gain { 1, 0 };          // linear
    juce::AudioBuffer<float> pan { 1, 0 };           // normalised 0..1
    juce::AudioBuffer<float> tuningRatio { 1, 0 };   // from octave, semitone and fine
    juce::AudioBuffer<float> filterRouting { 1, 0 }; // balance of filter slot 1 against slot 2

    bool reverse = false;          // sampler zones play backwards
    bool retrigger = false;        // the oscillator's retrig switch
    float velocityAmount = 0.0f;   // -1..1
    float keyTrackAmount = 0.0f;   // 0..1
    std::atomic<bool> active { true }; // false while solo or mute silence the oscillator

    JUCE_DECLARE_NON_COPYABLE (PyxOscData)
};

// Sets every buffer to one channel of numSamples samples without keeping its
// contents and, with clear, zeroes each one not already marked clear.
void resizeBlockBuffers (std::initializer_list<juce::AudioBuffer<float>*> buffers, int numSamples, bool clear);
