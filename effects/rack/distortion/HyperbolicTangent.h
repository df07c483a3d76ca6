#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace pyx::fx
{
// tanh (x) without a call into the maths library: within 1.5e-7 of the exact
// value. Below 0.625 an odd polynomial to x^11; above, 1 - 2 / (e^2|x| + 1)
// with the sign of x, e^y as 2^n e^r (n the nearest whole number to
// y / ln 2, |r| <= ln 2 / 2, e^r from its series to r^7); from 9 on (and at
// the infinities) +-1. NaN stays NaN.
inline float hyperbolicTangent (float x) noexcept
{
    const auto a = std::abs (x);
    if (! (a < 9.0f))
        return a >= 9.0f ? std::copysign (1.0f, x) : x;

    const auto z = x * x;
    const auto near = ((((-5.70498872745e-3f * z + 2.06390887954e-2f) * z - 5.37397155531e-2f) * z + 1.33314422036e-1f) * z
                       - 3.33332819422e-1f) * z * x + x;

    // e^y for y = 2a in 0 .. 18; adding 1.5 * 2^23 rounds to a whole number.
    const auto y = 2.0f * a;
    const auto n = (y * 1.44269504f + 12582912.0f) - 12582912.0f;
    const auto r = (y - n * 0.693359375f) + n * 2.12194440e-4f;
    const auto er = ((((((1.9875691500e-4f * r + 1.3981999507e-3f) * r + 8.3334519073e-3f) * r + 4.1665795894e-2f) * r
                       + 1.6666665459e-1f) * r + 5.0000001201e-1f) * r * r + r) + 1.0f;
    const auto exponentBits = (uint32_t) ((int32_t) n + 127) << 23;
    float power;
    std::memcpy (&power, &exponentBits, sizeof (power));
    const auto far = std::copysign (1.0f - 2.0f / (er * power + 1.0f), x);

    return a < 0.625f ? near : far;
}
} // namespace pyx::fx
