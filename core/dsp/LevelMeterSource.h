#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

// A peak meter's record. The audio thread collects a block of samples in
// `buffer` and measures it once per block; the editor reads level, heldPeak
// and maximum atomically.
struct LevelMeterSource
{
    LevelMeterSource() = default;
    LevelMeterSource (int32_t decayTimeMs, int32_t holdTimeMs) noexcept
        : decayMs (decayTimeMs), holdMs (holdTimeMs) {}

    // Grows both buffers to at least n samples; allocates when it grows.
    void prepare (int n);

    // Puts n samples into the block being collected from startSample on:
    // copied into a clear buffer, added to one that already holds samples.
    // Writers of a block in spans collect each span at its place.
    void collect (const float* samples, int n, int startSample = 0) noexcept;

    // Turns the collected block into the meter values and clears the buffer.
    void measureBlock() noexcept;

    int32_t blockLength = 0;   // samples of the block to measure, set by the writer
    float sampleRate = 0.0f;
    int32_t decayMs = 800;     // time for the level to fall by full scale
    int32_t holdMs = 1000;     // time a held peak stays

    juce::AudioBuffer<float> buffer;        // one channel: the block being collected
    juce::AudioBuffer<float> secondBuffer;  // one channel, sized with buffer, for writers' own use

    std::atomic<float> level { 0.0f };      // decaying peak, linear
    std::atomic<float> heldPeak { 0.0f };   // highest level within the hold time
    std::atomic<float> maximum { 0.0f };    // highest level since construction

    float holdClock = 0.0f;                 // samples since heldPeak was raised

private:
    float decayPerBlock() const noexcept;
    float collectedPeak() const noexcept;
};
