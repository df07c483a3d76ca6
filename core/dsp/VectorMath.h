#pragma once

#include "core/dsp/Float4.h"

#include <cmath>

// Base-2 logarithm and exponential on four float lanes, for curves
// and conversions that would otherwise call the maths library once per
// sample. Both stay within about 2e-7 of the exact value (log2 absolute,
// exp2 relative), far inside a tenth of a cent or 1e-5 of an envelope level.
//
// The buffer loops run every value, the last few of a buffer included,
// through the same four-lane code, so a value's result does not depend on
// where it sits in the buffer or on how a signal is split into blocks.
namespace pyx::vmath
{
using pyx::simd::Float4;

#if PYX_FLOAT4_SSE2
// log2 of each lane, for positive normal values. x = 2^e * m with m in
// [sqrt 0.5, sqrt 2); log2 m from the odd series in s = (m - 1) / (m + 1),
// |s| <= 0.172, cut after s^9.
inline Float4 log2 (Float4 x) noexcept
{
    const auto bits = _mm_castps_si128 (x.v);
    auto exponent = _mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (127));
    auto m = _mm_castsi128_ps (_mm_or_si128 (_mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff)),
                                             _mm_set1_epi32 (0x3f800000)));

    // Above sqrt 2: halve m and count one more in the exponent.
    const auto aboveRoot = _mm_cmpgt_ps (m, _mm_set1_ps (1.41421356f));
    m = _mm_sub_ps (m, _mm_and_ps (aboveRoot, _mm_mul_ps (m, _mm_set1_ps (0.5f))));
    exponent = _mm_sub_epi32 (exponent, _mm_castps_si128 (aboveRoot)); // the mask is -1 per lane

    const auto s = _mm_div_ps (_mm_sub_ps (m, _mm_set1_ps (1.0f)), _mm_add_ps (m, _mm_set1_ps (1.0f)));
    const auto s2 = _mm_mul_ps (s, s);
    const auto s4 = _mm_mul_ps (s2, s2);

    // c1 + c3 s^2 + ... + c9 s^8 in pairs (Estrin's scheme), a short chain.
    const auto low = _mm_add_ps (_mm_set1_ps (2.885390082f), _mm_mul_ps (s2, _mm_set1_ps (0.961796407f)));  // 2 / ln 2, 2 / (3 ln 2)
    const auto high = _mm_add_ps (_mm_set1_ps (0.577077844f), _mm_mul_ps (s2, _mm_set1_ps (0.412198460f))); // 2 / (5 ln 2), 2 / (7 ln 2)
    const auto top = _mm_mul_ps (_mm_mul_ps (s4, s4), _mm_set1_ps (0.320598802f));                           // 2 / (9 ln 2)
    const auto p = _mm_add_ps (_mm_add_ps (low, _mm_mul_ps (s4, high)), top);
    return Float4 (_mm_add_ps (_mm_cvtepi32_ps (exponent), _mm_mul_ps (p, s)));
}

// 2^y of each lane, y limited to -125 .. 127. y = n + f with n the nearest
// whole number and |f| <= 0.5; 2^f from its series to f^7; n goes into the
// exponent bits. 2^0 is exactly 1.
inline Float4 exp2 (Float4 y) noexcept
{
    const auto limited = _mm_min_ps (_mm_max_ps (y.v, _mm_set1_ps (-125.0f)), _mm_set1_ps (127.0f));

    // Nearest whole number by truncation of y + 0.5, corrected below zero,
    // whatever the processor's rounding mode.
    const auto shifted = _mm_add_ps (limited, _mm_set1_ps (0.5f));
    auto n = _mm_cvttps_epi32 (shifted);
    const auto above = _mm_cmpgt_ps (_mm_cvtepi32_ps (n), shifted);
    n = _mm_add_epi32 (n, _mm_castps_si128 (above)); // the mask is -1 per lane
    const auto f = _mm_sub_ps (limited, _mm_cvtepi32_ps (n));

    // 1 + c1 f + ... + c7 f^7, ck = ln2^k / k!, in pairs (Estrin's scheme).
    const auto f2 = _mm_mul_ps (f, f);
    const auto f4 = _mm_mul_ps (f2, f2);
    const auto p01 = _mm_add_ps (_mm_set1_ps (1.0f), _mm_mul_ps (f, _mm_set1_ps (0.693147181f)));
    const auto p23 = _mm_add_ps (_mm_set1_ps (0.240226507f), _mm_mul_ps (f, _mm_set1_ps (5.55041087e-2f)));
    const auto p45 = _mm_add_ps (_mm_set1_ps (9.61812911e-3f), _mm_mul_ps (f, _mm_set1_ps (1.33335581e-3f)));
    const auto p67 = _mm_add_ps (_mm_set1_ps (1.54035304e-4f), _mm_mul_ps (f, _mm_set1_ps (1.52527338e-5f)));
    const auto p = _mm_add_ps (_mm_add_ps (p01, _mm_mul_ps (f2, p23)), _mm_mul_ps (f4, _mm_add_ps (p45, _mm_mul_ps (f2, p67))));

    return Float4 (_mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (p), _mm_slli_epi32 (n, 23))));
}

// The lane of value where x is above 0, otherwise the lane of other.
inline Float4 whereAboveZero (Float4 x, Float4 value, Float4 other) noexcept
{
    const auto positive = _mm_cmpgt_ps (x.v, _mm_setzero_ps());
    return Float4 (_mm_or_ps (_mm_and_ps (positive, value.v), _mm_andnot_ps (positive, other.v)));
}
#else
template <typename Function>
inline Float4 eachLaneOf (Float4 x, Function&& f) noexcept
{
    Float4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = f (x.v[l], l);
    return r;
}

inline Float4 log2 (Float4 x) noexcept { return eachLaneOf (x, [] (float v, int) { return std::log2 (v); }); }
inline Float4 exp2 (Float4 y) noexcept
{
    return eachLaneOf (y, [] (float v, int) { return std::exp2 (v < -125.0f ? -125.0f : (v > 127.0f ? 127.0f : v)); });
}
inline Float4 whereAboveZero (Float4 x, Float4 value, Float4 other) noexcept
{
    return eachLaneOf (x, [&] (float v, int l) { return v > 0.0f ? value.v[l] : other.v[l]; });
}
#endif

// dst[i] = f (src[i]) for i in 0 .. n-1, four at a time; dst may be src.
// Two groups go through f side by side, so that the processor overlaps
// their long dependency chains. A last, partly filled group is padded with
// copies of its first value.
template <typename Function>
inline void transform (float* dst, const float* src, int n, Function&& f) noexcept
{
    int i = 0;

    for (; i + 8 <= n; i += 8)
    {
        const auto a = f (Float4::load (src + i));
        const auto b = f (Float4::load (src + i + 4));
        a.store (dst + i);
        b.store (dst + i + 4);
    }

    for (; i + 4 <= n; i += 4)
        f (Float4::load (src + i)).store (dst + i);

    if (i < n)
    {
        float lanes[4] = { src[i], src[i], src[i], src[i] };

        for (int l = 1; i + l < n; ++l)
            lanes[l] = src[i + l];

        f (Float4::load (lanes)).store (lanes);

        for (int l = 0; i + l < n; ++l)
            dst[i + l] = lanes[l];
    }
}

// dst[i] = second (src[i], first (src[i])), in chunks of 128 values: first
// runs over a chunk, then second. Where both are long chains (a power: its
// logarithm, then its exponential), two short passes let the processor
// overlap more groups than one long one and take about two thirds of the
// time. Every value goes through the same four-lane code, as in transform.
template <typename First, typename Second>
inline void transformInTwoPasses (float* dst, const float* src, int n, First&& first, Second&& second) noexcept
{
    constexpr int chunk = 128;
    float between[chunk];
    int start = 0;

    for (; start + chunk <= n; start += chunk)
    {
        for (int i = 0; i < chunk; i += 4)
            first (Float4::load (src + start + i)).store (between + i);

        for (int i = 0; i < chunk; i += 4)
            second (Float4::load (src + start + i), Float4::load (between + i)).store (dst + start + i);
    }

    if (start < n)
    {
        // The rest, padded to whole groups with copies of its last value.
        const int count = n - start;
        float values[chunk];

        for (int i = 0; i < chunk; ++i)
            values[i] = src[start + (i < count ? i : count - 1)];

        transformInTwoPasses (values, values, chunk, first, second);

        for (int i = 0; i < count; ++i)
            dst[start + i] = values[i];
    }
}

// dst[i] = (float) ((origin + i) * scale), worked out in double, so that a
// ramp far from its start is as exact as one near it.
inline void ramp (float* dst, double origin, double scale, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] = (float) ((origin + (double) i) * scale);
}
} // namespace pyx::vmath
