#pragma once

#include "core/dsp/StereoLanes.h"

#include <cmath>

// The shaping functions several filter models share, for a float or for a
// stereo pair of lanes.

// The numerator and denominator of tanhRatio (v), for a caller that folds
// the division into one of its own. Both are at least 945.
template <typename Value>
struct TanhRatioTerms
{
    Value numerator, denominator;
};

template <typename Value>
TanhRatioTerms<Value> tanhRatioTerms (Value v) noexcept
{
    const Value a = v * v;
    const Value a2 = a * a;
    return { a2 + (105.0f * a + 945.0f), 15.0f * a2 + (420.0f * a + 945.0f) };
}

// Rational approximation of tanh (v) / v: 1 at v = 0, falling towards 1/15
// for large |v|.
template <typename Value>
Value tanhRatio (Value v) noexcept
{
    const auto terms = tanhRatioTerms (v);
    return terms.numerator / terms.denominator;
}

// Rational approximation of tanh (x / 2): odd, about x / 2 near 0, tending
// to +-1.
template <typename Value>
Value rationalTanh (Value x) noexcept
{
    using std::abs;
    const Value a = abs (x);
    const Value t = (a + 3.0f) * a + 6.0f;
    return x * t / (t * a + 12.0f);
}

// The slot resonance (0.25..40) as about 0.0056..1, the scale every model
// derives its feedback from.
inline float normalisedResonance (float resonance) noexcept
{
    return (resonance - 0.025f) / 39.975f;
}
