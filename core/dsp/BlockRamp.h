#pragma once

#include <cstdint>

// A linear ramp that smooths a value over a number of samples. Its owner sets
// a new target once per block and renders the ramp into a block buffer, one
// value per sample; once the target is reached the rest of every block is a
// single vector fill.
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

    // Writes the next n values: the running ramp, then the target.
    void render (float* destination, int32_t n) noexcept;

    // Advances one step while the ramp runs and returns the value it reached;
    // the target once the ramp has ended.
    float next() noexcept;

    bool isRunning() const noexcept { return stepsLeft > 0; }

    float current = 0.0f;   // the value the next rendered sample gets
    float target = 0.0f;    // the value the ramp moves to
    float step = 0.0f;      // added to current after each ramp sample
    int32_t stepsLeft = 0;  // samples left until the target
    int32_t length = 256;   // samples a new target takes

private:
    void startTowards (float value) noexcept;
};
