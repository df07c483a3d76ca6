#pragma once

#include <cmath>

// Small pieces that the modulation algorithms (phaser, chorus, ensemble)
// share: their LFO shape, their corner-frequency tangent and the smoother,
// feedback and mix laws they have in common.
namespace pyx::fx
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

// The triangle of a phase 0 .. 2 pi: -1 at 0, +1 at pi, back to -1 at 2 pi.
inline float triangleOf (float phase) noexcept
{
    const auto t = phase * (2.0f / pi);
    return phase < pi ? t - 1.0f : 3.0f - t;
}

// tan (pi f / fs) of a first-order corner, the corner kept just below half
// the sample rate: right at it the float tangent turns into a huge negative
// number, the section's pole lands on the unit circle and a ring at half the
// rate would never decay.
inline float cornerTangent (float frequency, double sampleRate) noexcept
{
    const auto limited = std::fmin (frequency, (float) (0.4999 * sampleRate));
    return std::tan (limited * pi / (float) sampleRate);
}

// The coefficient a = (t - 1) / (t + 1), t = tan (pi f / fs), of a
// first-order all-pass y = -a * x + x1 + a * y1 whose phase passes -90
// degrees at f; the corner is kept just below half the rate as above. Since
// a = tan (pi f / fs - pi / 4), a rational approximation on -pi/4 .. pi/4
// (float-accurate) replaces the tangent: the phaser refreshes dozens of these
// every few samples.
inline float allPassCoefficient (float frequency, double sampleRate) noexcept
{
    const auto limited = std::fmin (frequency, (float) (0.4999 * sampleRate));
    const auto x = limited * pi / (float) sampleRate - 0.25f * pi;
    const auto x2 = x * x;
    return x * (945.0f - 105.0f * x2 + x2 * x2) / (945.0f - 420.0f * x2 + 15.0f * x2 * x2);
}

// The whole samples of a delay that is never negative (floor without a
// library call).
inline int wholeSamplesOf (float delay) noexcept { return (int) delay; }

// A first-order low-pass y = b * x + s, s = b * x - a1 * y.
struct OnePoleLowPass
{
    // The 40 Hz smoother of the delay times.
    static OnePoleLowPass delaySmoother (double sampleRate) noexcept
    {
        const auto d = std::tan (125.66371f / (float) sampleRate);
        return { d / (d + 1.0f), (d - 1.0f) / (d + 1.0f) };
    }

    float process (float x, float& state) const noexcept
    {
        const auto y = b * x + state;
        state = b * x - a1 * y;
        return y;
    }

    float b = 0.0f, a1 = 0.0f;
};

// The feedback of a delay line from a normalised -100 .. 100 % row: -0.98 .. +0.98.
inline float delayFeedbackOf (float normalised) noexcept
{
    return (normalised * 0.98f + 0.01f) * 2.0f - 1.0f;
}

// Dry and wet gains of a normalised Dry/Wet row: the wet rises to 1 over the
// first half, then the dry falls to 0.
struct MixGains
{
    explicit MixGains (float normalised) noexcept
        : dry (normalised <= 0.5f ? 1.0f : 1.0f - (normalised - 0.5f) * 2.0f),
          wet (normalised <= 0.5f ? 2.0f * normalised : 1.0f) {}

    float dry, wet;
};
} // namespace pyx::fx
