#pragma once

#include <atomic>

// A biquad section (transposed direct form II) whose coefficients a writer
// replaces under a spin lock; the reverbs' tank filters read them without it
// inside their sample loops, the block-wise filters take it.
struct GuardedBiquad
{
    struct Coefficients
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    };

    // Stores the coefficients divided by a0, under the lock.
    void setCoefficients (const Coefficients& c) noexcept;

    // Clears the state, under the lock.
    void reset() noexcept;

    float processSample (float x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    // Filters a block in place under the lock; nothing before the first
    // coefficients.
    void processBlock (float* samples, int numSamples) noexcept;

    // A cut of -6 dB (shelf gain 0.5 in amplitude) below or above corner Hz,
    // the corner limited to 2 Hz .. 0.45 of the rate.
    static Coefficients lowShelf (double corner, double sampleRate, double amplitude, double slopeTerm) noexcept;
    static Coefficients highShelf (double corner, double sampleRate, double amplitude, double slopeTerm) noexcept;

    // Second-order Butterworth low- and high-passes, the corner limited to
    // 1 Hz .. 0.45 of the rate.
    static Coefficients butterworthLowPass (double corner, double sampleRate) noexcept;
    static Coefficients butterworthHighPass (double corner, double sampleRate) noexcept;

    // The highest corner a tank filter takes at a rate: below Nyquist, so no
    // rate makes a section unstable.
    static double maximumCorner (double sampleRate) noexcept { return 0.45 * sampleRate; }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
    bool coefficientsReady = false;

private:
    void lock() noexcept;
    void unlock() noexcept { locked.store (0, std::memory_order_release); }

    std::atomic<int> locked { 0 };
};
