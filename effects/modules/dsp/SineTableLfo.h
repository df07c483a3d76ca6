#pragma once

#include <array>
#include <cstddef>

// A table sine oscillator for the reverbs' slow modulation: one cycle in
// 32768 entries, read without interpolation. The phase runs on across
// prepares.
struct SineTableLfo
{
    static constexpr int tableSize = 32768;

    // Builds the shared table here, on the thread that builds the owner.
    SineTableLfo() : sines (table().data()) {}

    // The frequency in Hz at a rate.
    void setFrequency (double hertz, double sampleRate) noexcept { increment = hertz / sampleRate; }

    float next() noexcept
    {
        const auto value = sines[(std::size_t) (tableSize * phase)];
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;
        return value;
    }

    double phase = 0.0;
    double increment = 0.0;

private:
    static const std::array<float, tableSize>& table() noexcept;

    const float* sines;
};
