#pragma once

#include <algorithm>
#include <cstdint>

// A value that moves to a target in equal steps over a number of samples: the
// one linear ramp of the synthesizer. The processor smooths its block buffers
// with it; the wheels and the voices' value sources, the velocity gains, the
// filter drive, the graphical envelopes' amount and the oscillators' glide
// keep one each. Its owner heads it for a new target and reads it a block or
// a sample at a time; how it reads decides the exact rule at the end of a
// ramp (render and run land on the target, renderKeepingSteps and advance
// keep what the steps summed to).
//
// Rendering through AudioBuffer::getWritePointer marks that buffer not clear.
struct BlockRamp
{
    BlockRamp() = default;
    explicit BlockRamp (int32_t rampLength, float initialValue = 0.0f) noexcept
        : current (initialValue), target (initialValue), length (rampLength) {}

    // Heads for value over rampLength samples, from wherever the ramp is now.
    // Nothing changes when both the target and the length are already these.
    void set (float value, int32_t rampLength) noexcept;

    // Heads for value over the ramp's own length; a length of 0 or less jumps.
    void set (float value) noexcept;

    // Stops at value at once.
    void jumpTo (float value) noexcept;

    bool isRamping() const noexcept { return remaining > 0; }

    // Calls use (i, value) for each of the next n samples that are still on
    // the ramp, value being the sample's own before its step, and returns how
    // many there were. A ramp that ends here lands exactly on its target, so
    // that rounding in the steps never carries over into the next ramp.
    template <typename Use>
    int32_t run (int32_t n, Use&& use) noexcept
    {
        const auto rampSamples = takeSteps (n, use);

        if (rampSamples > 0 && remaining == 0)
            current = target;

        return rampSamples;
    }

    // Writes the next n values: the running ramp (landing on the target as
    // run does), then the target.
    void render (float* destination, int32_t n) noexcept;

    // The same, but current keeps what the steps summed to when the ramp ends.
    void renderKeepingSteps (float* destination, int32_t n) noexcept;

    // Takes the next sample's step and returns the value it reaches, or the
    // target once the ramp has ended; current keeps what the steps summed to.
    float advance() noexcept;

    // The same as advance, but a ramp that ends here lands exactly on its
    // target.
    float next() noexcept;

    float current = 0.0f;   // the value the next rendered sample gets
    float target = 0.0f;    // the value the ramp moves to
    float step = 0.0f;      // added to current after each ramp sample
    int32_t remaining = 0;  // samples left until the target
    int32_t length = 256;   // samples a new target takes

private:
    void startTowards (float value) noexcept;

    template <typename Use>
    int32_t takeSteps (int32_t n, Use& use) noexcept
    {
        const auto rampSamples = remaining > 0 && n > 0 ? std::min (remaining, n) : 0;

        for (int32_t i = 0; i < rampSamples; ++i)
        {
            use (i, current);
            current += step;
        }

        remaining -= rampSamples;
        return rampSamples;
    }
};
