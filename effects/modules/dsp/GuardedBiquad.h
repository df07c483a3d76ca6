#pragma once

#include "core/dsp/Float4.h"

#include <array>
#include <atomic>

// A second-order section whose coefficients a writer replaces under a spin
// lock; the reverbs' tank filters read them without it inside their sample
// loops, the block-wise filters take it.
//
// The section is designed as a biquad (b0 .. a2) but runs as a trapezoidal
// state-variable filter with the same response: its two states are the
// integrators' outputs, which stay in the signal's range when the coefficients
// jump, where a direct form's states would burst (inside a feedback loop they
// would run away).
struct GuardedBiquad
{
    struct Coefficients
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    };

    // Turns the biquad into the state-variable section of equal response,
    // under the lock. Poles on or outside the unit circle pass the signal.
    void setCoefficients (const Coefficients& c) noexcept;

    // Clears the state, under the lock.
    void reset() noexcept;

    // One step of the section, written out as its state-space map so that
    // the output and both new states are independent sums.
    float processSample (float x) noexcept { return processLanes (x, s1, s2); }

    // One step of sections side by side that share this one's coefficients:
    // their inputs and states in lanes (float, pyx::simd::Float4 or Float8).
    template <typename T>
    PYX_LANES_INLINE T processLanes (T x, T& state1, T& state2) const noexcept
    {
        return Map<T> (*this).process (x, state1, state2);
    }

    // Filters a block in place under the lock; nothing before the first
    // coefficients.
    void processBlock (float* samples, int numSamples) noexcept;

    // Filters the two channels of a stereo block in place, the left by
    // sections[0] and the right by sections[1], side by side in lanes, as
    // each section's processBlock would; each runs under its lock.
    static void processStereo (std::array<GuardedBiquad, 2>& sections, float* left, float* right, int numSamples) noexcept;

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

    // The map from the integrators' states and the input to the new states
    // and the output, and the states.
    float a11 = 1.0f, a12 = 0.0f, a21 = 0.0f, a22 = 1.0f, b1 = 0.0f, b2 = 0.0f;
    float c1 = 0.0f, c2 = 0.0f, d = 1.0f;
    float s1 = 0.0f, s2 = 0.0f;
    bool coefficientsReady = false;

private:
    // The state-space map in lanes (float, pyx::simd::Float4 or Float8), one
    // section's coefficients in each.
    template <typename T>
    struct Map
    {
        Map() = default;
        explicit Map (const GuardedBiquad& s) noexcept
            : a11 (s.a11), a12 (s.a12), a21 (s.a21), a22 (s.a22), b1 (s.b1), b2 (s.b2), c1 (s.c1), c2 (s.c2), d (s.d) {}

        PYX_LANES_INLINE T process (T x, T& state1, T& state2) const noexcept
        {
            const auto y = d * x + c1 * state1 + c2 * state2;
            const auto n1 = a11 * state1 + a12 * state2 + b1 * x;
            state2 = a21 * state1 + a22 * state2 + b2 * x;
            state1 = n1;
            return y;
        }

        T a11, a12, a21, a22, b1, b2, c1, c2, d;
    };

    void lock() noexcept;
    void unlock() noexcept { locked.store (0, std::memory_order_release); }

    std::atomic<int> locked { 0 };
};
