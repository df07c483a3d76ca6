#include "effects/modules/dsp/GuardedBiquad.h"

#include "core/dsp/StereoLanes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

void GuardedBiquad::lock() noexcept
{
    for (int attempt = 0;; ++attempt)
    {
        auto expected = 0;
        if (locked.compare_exchange_weak (expected, 1, std::memory_order_acquire))
            return;
        if (attempt >= 20)
            std::this_thread::yield();
    }
}

// With s = (z - 1) / (g (z + 1)) the analogue section s² + k s + 1 becomes
// c (z² + a1 z + a2), c = 1 + k g + g²; its high, band and low outputs have
// the numerators (z - 1)², g (z² - 1) and g² (z + 1)², which the mix m0 ..
// m2 combines into c (b0 z² + b1 z + b2). Each step of the trapezoidal
// integrators (gains g1 = 1/c, g2 = g/c, g3 = g²/c) is
//     v1 = g1 s1 + g2 (x - s2),  v2 = s2 + g2 s1 + g3 (x - s2),
//     s1' = 2 v1 - s1,  s2' = 2 v2 - s2,  y = m0 x + m1 v1 + m2 v2,
// stored expanded into s and x.
void GuardedBiquad::setCoefficients (const Coefficients& c) noexcept
{
    const auto b0n = c.b0 / c.a0, b1n = c.b1 / c.a0, b2n = c.b2 / c.a0;
    const auto a1n = c.a1 / c.a0, a2n = c.a2 / c.a0;
    const auto atNyquist = 1.0 - a1n + a2n, atDc = 1.0 + a1n + a2n;

    // Poles on or outside the unit circle: the input passes, the states empty.
    std::array<double, 9> map { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0 };

    if (atNyquist > 0.0 && atDc > 0.0 && a2n < 1.0)
    {
        const auto scale = 4.0 / atNyquist;
        const auto g = std::sqrt (atDc / atNyquist);
        const auto high = scale * (b0n - b1n + b2n) / 4.0;
        const auto low = scale * (b0n + b1n + b2n) / (4.0 * g * g) - high;
        const auto band = (scale * b0n - high * scale - low * g * g) / g;
        const auto g1 = 1.0 / scale, g2 = g / scale, g3 = g * g / scale;
        map = { 2.0 * g1 - 1.0, -2.0 * g2, 2.0 * g2, 1.0 - 2.0 * g3, 2.0 * g2, 2.0 * g3,
                band * g1 + low * g2, low - band * g2 - low * g3, high + band * g2 + low * g3 };
    }

    lock();
    a11 = (float) map[0];
    a12 = (float) map[1];
    a21 = (float) map[2];
    a22 = (float) map[3];
    b1 = (float) map[4];
    b2 = (float) map[5];
    c1 = (float) map[6];
    c2 = (float) map[7];
    d = (float) map[8];
    coefficientsReady = true;
    unlock();
}

void GuardedBiquad::reset() noexcept
{
    lock();
    s1 = s2 = 0.0f;
    unlock();
}

// The states run in locals: the block's samples could otherwise be them.
void GuardedBiquad::processBlock (float* samples, int numSamples) noexcept
{
    lock();
    if (coefficientsReady)
    {
        const Map<float> map (*this);
        auto state1 = s1, state2 = s2;
        for (int i = 0; i < numSamples; ++i)
            samples[i] = map.process (samples[i], state1, state2);
        s1 = state1;
        s2 = state2;
    }
    unlock();
}

void GuardedBiquad::processStereo (std::array<GuardedBiquad, 2>& sections, float* left, float* right, int numSamples) noexcept
{
    auto& [l, r] = sections;
    l.lock();
    r.lock();
    const auto bothReady = l.coefficientsReady && r.coefficientsReady;

    if (bothReady)
    {
        const auto pair = [&] (float GuardedBiquad::*member) { return StereoLanes (l.*member, r.*member); };
        Map<StereoLanes> map;
        map.a11 = pair (&GuardedBiquad::a11);
        map.a12 = pair (&GuardedBiquad::a12);
        map.a21 = pair (&GuardedBiquad::a21);
        map.a22 = pair (&GuardedBiquad::a22);
        map.b1 = pair (&GuardedBiquad::b1);
        map.b2 = pair (&GuardedBiquad::b2);
        map.c1 = pair (&GuardedBiquad::c1);
        map.c2 = pair (&GuardedBiquad::c2);
        map.d = pair (&GuardedBiquad::d);
        auto state1 = pair (&GuardedBiquad::s1), state2 = pair (&GuardedBiquad::s2);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto y = map.process (StereoLanes (left[i], right[i]), state1, state2);
            left[i] = y.left();
            right[i] = y.right();
        }

        l.s1 = state1.left();
        r.s1 = state1.right();
        l.s2 = state2.left();
        r.s2 = state2.right();
    }

    r.unlock();
    l.unlock();

    // A section without coefficients yet leaves its channel alone.
    if (! bothReady)
    {
        l.processBlock (left, numSamples);
        r.processBlock (right, numSamples);
    }
}

namespace
{
double angleOf (double corner, double sampleRate) noexcept
{
    const auto f = std::clamp (corner, 2.0, GuardedBiquad::maximumCorner (sampleRate));
    return 2.0 * juce::MathConstants<double>::pi * f / sampleRate;
}
} // namespace

// The cookbook shelves with shelf amplitude A and the term 2·√A·α given.
GuardedBiquad::Coefficients GuardedBiquad::lowShelf (double corner, double sampleRate, double A, double slopeTerm) noexcept
{
    const auto w = angleOf (corner, sampleRate);
    const auto c = std::cos (w), t = slopeTerm * std::sin (w);
    return { A * ((A + 1) - (A - 1) * c + t), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - t),
             (A + 1) + (A - 1) * c + t,       -2 * ((A - 1) + (A + 1) * c),     (A + 1) + (A - 1) * c - t };
}

GuardedBiquad::Coefficients GuardedBiquad::highShelf (double corner, double sampleRate, double A, double slopeTerm) noexcept
{
    const auto w = angleOf (corner, sampleRate);
    const auto c = std::cos (w), t = slopeTerm * std::sin (w);
    return { A * ((A + 1) + (A - 1) * c + t), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - t),
             (A + 1) - (A - 1) * c + t,       2 * ((A - 1) - (A + 1) * c),      (A + 1) - (A - 1) * c - t };
}

namespace
{
// tan (pi f / rate) of a Butterworth corner.
double prewarped (double corner, double sampleRate) noexcept
{
    return std::tan (juce::MathConstants<double>::pi * std::clamp (corner, 1.0, GuardedBiquad::maximumCorner (sampleRate)) / sampleRate);
}
} // namespace

GuardedBiquad::Coefficients GuardedBiquad::butterworthLowPass (double corner, double sampleRate) noexcept
{
    const auto n = 1.0 / prewarped (corner, sampleRate);
    const auto c = 1.0 / (1.0 + std::sqrt (2.0) * n + n * n);
    return { c, 2.0 * c, c, 1.0, 2.0 * c * (1.0 - n * n), c * (1.0 - std::sqrt (2.0) * n + n * n) };
}

GuardedBiquad::Coefficients GuardedBiquad::butterworthHighPass (double corner, double sampleRate) noexcept
{
    const auto k = prewarped (corner, sampleRate);
    const auto c = 1.0 / (1.0 + std::sqrt (2.0) * k + k * k);
    return { c, -2.0 * c, c, 1.0, 2.0 * c * (k * k - 1.0), c * (1.0 - std::sqrt (2.0) * k + k * k) };
}
