#pragma once

#include "core/dsp/StereoLanes.h"

#include <juce_core/juce_core.h>

#include <cmath>

// The shaping functions several filter models share, for a float or for a
// stereo pair of lanes.

// tanhRatio (v) = N (v^2) / D (v^2) with the quadratics N and D below,
// highest power first. Both are at least 945.
inline constexpr float tanhRatioNumerator[] = { 1.0f, 105.0f, 945.0f };
inline constexpr float tanhRatioDenominator[] = { 15.0f, 420.0f, 945.0f };

// Rational approximation of tanh (v) / v: 1 at v = 0, falling towards 1/15
// for large |v|. The quadratics are summed from a^2 and the rest, which
// keeps the denominator's chain as short as the numerator's.
template <typename Value>
Value tanhRatio (Value v) noexcept
{
    const auto* n = tanhRatioNumerator;
    const auto* d = tanhRatioDenominator;
    const Value a = v * v;
    const Value a2 = a * a;
    return (n[0] * a2 + (n[1] * a + n[2])) / (d[0] * a2 + (d[1] * a + d[2]));
}

// c[0] a^2 + c[1] a + c[2] by Horner's rule, over two stages of both
// channels or over one pair: the models that fold their gain into the
// tanh ratio's quadratics at each refresh evaluate them this way.
forcedinline DualStereoLanes quadratic (const DualStereoLanes* c, DualStereoLanes a) noexcept
{
    return (c[0] * a + c[1]) * a + c[2];
}

forcedinline StereoLanes quadratic (const DualStereoLanes* c, StereoLanes a) noexcept
{
    return (c[0].low() * a + c[1].low()) * a + c[2].low();
}

// The same over two filters' lanes side by side.
forcedinline QuadStereoLanes quadratic (const QuadStereoLanes* c, QuadStereoLanes a) noexcept
{
    return (c[0] * a + c[1]) * a + c[2];
}

forcedinline DualStereoLanes quadratic (const QuadStereoLanes* c, DualStereoLanes a) noexcept
{
    return (c[0].low() * a + c[1].low()) * a + c[2].low();
}

// Rational approximation of tanh (x / 2): odd, about x / 2 near 0, tending
// to +-1. It is x t / (t a + 12) with t = (a + 3) a + 6 and a = |x|, the
// powers of a grouped so that the denominator lies two steps from a rather
// than four: t a + 12 = (a + 3) a^2 + (6 a + 12).
template <typename Value>
forcedinline Value rationalTanh (Value x) noexcept
{
    using std::abs;
    const Value a = abs (x), a2 = x * x;
    const Value t = a2 + (3.0f * a + 6.0f);
    return x * t / ((a + 3.0f) * a2 + (6.0f * a + 12.0f));
}

// The slot resonance (0.25..40) as about 0.0056..1, the scale every model
// derives its feedback from.
inline float normalisedResonance (float resonance) noexcept
{
    return (resonance - 0.025f) / 39.975f;
}
