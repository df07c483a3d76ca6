#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

// The first-order filters of the distortion kinds, in transposed direct form
// II with one state per channel: y = b0 x + s, then s = b1 x - a1 y.
struct DistortionOnePole
{
    // tan (pi fc / fs), the bilinear pre-warp. The corner is kept below the
    // Nyquist frequency, where the tangent would turn and the filter blow up
    // (a 20 kHz corner at 32 kHz and lower rates).
    static float prewarp (double frequency, double sampleRate) noexcept
    {
        const auto corner = std::min (frequency, 0.49 * sampleRate);
        return (float) std::tan (3.14159265358979323846 * corner / sampleRate);
    }

    void setLowPass (float t) noexcept
    {
        b0 = b1 = t / (1.0f + t);
        a1 = (t - 1.0f) / (t + 1.0f);
    }

    void setHighPass (float t) noexcept
    {
        b0 = 1.0f / (1.0f + t);
        b1 = -b0;
        a1 = (t - 1.0f) / (t + 1.0f);
    }

    // The tone control: above 0.5 a high-pass from 20 to 8000 Hz, up to 0.5 a
    // low-pass from 100 Hz to 20 kHz (cubic in the half's position).
    void setTone (float control, double sampleRate) noexcept
    {
        if (control > 0.5f)
        {
            const auto u = 2.0f * control - 1.0f;
            setHighPass (prewarp (7980.0f * u * u * u + 20.0f, sampleRate));
        }
        else
        {
            const auto u = 2.0f * control;
            setLowPass (prewarp (19900.0f * u * u * u + 100.0f, sampleRate));
        }
    }

    // A high-pass control: 20 .. 20000 Hz, cubic.
    void setHighPassControl (float control, double sampleRate) noexcept
    {
        setHighPass (prewarp (19980.0f * control * control * control + 20.0f, sampleRate));
    }

    float process (float x, size_t channel) noexcept
    {
        return step (x, state[channel]);
    }

    // One sample with the state in the caller's hands: a float, or the
    // channels side by side in lanes (StereoLanes), each lane as a float.
    template <typename T>
    T step (T x, T& s) const noexcept
    {
        const auto y = T (b0) * x + s;
        s = T (b1) * x - T (a1) * y;
        return y;
    }

    void reset() noexcept { state = {}; }

    float b0 = 0.0f, b1 = 0.0f, a1 = 0.0f;
    std::array<float, 2> state {};
};
