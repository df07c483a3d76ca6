#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// A resonance amount that glides linearly to each new target over 50 ms.
// A reset snaps the value to its target and takes the ramp length from the
// sample rate; the target itself survives resets.
class ResonanceSmoother
{
public:
    // Snaps to the target; later targets glide over floor (sampleRate * 0.05)
    // samples.
    void reset (float sampleRate) noexcept
    {
        value.reset ((int) std::floor ((double) sampleRate * (double) 0.05f));
    }

    void setTarget (float target) noexcept { value.setTargetValue (target); }
    float next() noexcept                  { return value.getNextValue(); }
    float current() const noexcept         { return value.getCurrentValue(); }
    bool isGliding() const noexcept        { return value.isSmoothing(); }

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> value;
};
