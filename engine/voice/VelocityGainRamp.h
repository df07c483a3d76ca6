#pragma once

#include <cstdint>

// The smoothed velocity gain of one oscillator or sampler zone inside a voice.
// The render multiplies the oscillator's output by it, advancing the ramp by
// step per sample while samples remain.
struct VelocityGainRamp
{
    // Heads for gain over rampLength samples, from wherever the ramp is now;
    // nothing changes when gain is already the target. A ramp length of 0
    // jumps.
    void moveTo (float gain) noexcept
    {
        if (gain == target)
            return;

        target = gain;
        remaining = rampLength;

        if (rampLength > 0)
            step = (gain - current) / (float) rampLength;
        else
            current = gain;
    }

    float current = 1.0f;
    float target = 1.0f;
    float step = 0.0f;
    int32_t remaining = 0;
    int32_t rampLength = 256;
};
