#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <cstring>

// The vector operations that the signal code uses on plain float buffers.
// Every block-wide clear, fill, add, multiply, clip and scaled add goes through
// here, so there is one place to tune or swap the implementation.
namespace pyx::vec
{
inline void clear (float* dst, int n) noexcept                     { juce::FloatVectorOperations::clear (dst, n); }
inline void fill (float* dst, float value, int n) noexcept         { juce::FloatVectorOperations::fill (dst, value, n); }
inline void copy (float* dst, const float* src, int n) noexcept    { juce::FloatVectorOperations::copy (dst, src, n); }

// dst[i] += src[i]
inline void add (float* dst, const float* src, int n) noexcept     { juce::FloatVectorOperations::add (dst, src, n); }
// dst[i] = a[i] + b[i]
inline void add (float* dst, const float* a, const float* b, int n) noexcept { juce::FloatVectorOperations::add (dst, a, b, n); }
// dst[i] += value
inline void addScalar (float* dst, float value, int n) noexcept    { juce::FloatVectorOperations::add (dst, value, n); }

// dst[i] -= src[i]
inline void subtract (float* dst, const float* src, int n) noexcept { juce::FloatVectorOperations::subtract (dst, src, n); }
// dst[i] = a[i] - b[i]
inline void subtract (float* dst, const float* a, const float* b, int n) noexcept { juce::FloatVectorOperations::subtract (dst, a, b, n); }

// dst[i] *= src[i]
inline void multiply (float* dst, const float* src, int n) noexcept { juce::FloatVectorOperations::multiply (dst, src, n); }
// dst[i] = a[i] * b[i]
inline void multiply (float* dst, const float* a, const float* b, int n) noexcept { juce::FloatVectorOperations::multiply (dst, a, b, n); }
// dst[i] *= factor
inline void scale (float* dst, float factor, int n) noexcept       { juce::FloatVectorOperations::multiply (dst, factor, n); }
// dst[i] = src[i] * factor
inline void scale (float* dst, const float* src, float factor, int n) noexcept { juce::FloatVectorOperations::multiply (dst, src, factor, n); }

// dst[i] += src[i] * factor
inline void addScaled (float* dst, const float* src, float factor, int n) noexcept { juce::FloatVectorOperations::addWithMultiply (dst, src, factor, n); }
// dst[i] += a[i] * b[i]
inline void addProduct (float* dst, const float* a, const float* b, int n) noexcept { juce::FloatVectorOperations::addWithMultiply (dst, a, b, n); }

// dst[i] = clamp (src[i], low, high)
inline void clip (float* dst, const float* src, float low, float high, int n) noexcept { juce::FloatVectorOperations::clip (dst, src, low, high, n); }
// dst[i] = |src[i]|
inline void abs (float* dst, const float* src, int n) noexcept     { juce::FloatVectorOperations::abs (dst, src, n); }

// The smallest and largest sample of src.
inline juce::Range<float> findMinAndMax (const float* src, int n) noexcept { return juce::FloatVectorOperations::findMinAndMax (src, n); }
// log2 x for x > 0 (normal numbers), by a polynomial instead of a library
// call: x = 2^e m with m in [sqrt 0.5, sqrt 2), and log2 m from the odd series
// in t = (m - 1) / (m + 1). The error stays below 1e-7 of |log2 m| plus the
// rounding of e + log2 m.
inline float log2Fast (float x) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    int e = (int) ((bits >> 23) & 0xff) - 127;
    bits = (bits & 0x7fffffu) | 0x3f800000u;
    float m;
    std::memcpy (&m, &bits, sizeof (m));
    if (m > 1.41421356f)
    {
        m *= 0.5f;
        ++e;
    }
    const float t = (m - 1.0f) / (m + 1.0f);
    const float t2 = t * t;
    return (float) e + t * (2.8853900818f + t2 * (0.9617966939f + t2 * (0.5770780164f
                          + t2 * (0.4121985831f + t2 * 0.3205988980f))));
}

// 2^y by a polynomial instead of a library call: 2^k e^(f ln 2) with k the
// nearest whole number and |f| <= 0.5; relative error below 2e-7. Below
// 2^-126 it gives 0; y must stay below 128.
inline float exp2Fast (float y) noexcept
{
    if (y < -126.0f)
        return 0.0f;
    const int k = y >= 0.0f ? (int) (y + 0.5f) : -(int) (0.5f - y);
    const float u = (y - (float) k) * 0.69314718f;
    const float fraction = 1.0f + u * (1.0f + u * (0.5f + u * (0.16666667f + u * (0.041666668f
                         + u * (0.008333334f + u * 0.0013888889f)))));
    const uint32_t scaleBits = (uint32_t) (k + 127) << 23;
    float scale;
    std::memcpy (&scale, &scaleBits, sizeof (scale));
    return fraction * scale;
}

// dst[i] = dst[i] ^ exponent for values in 0..1 (values at or below 0 stay as
// they are) through log2Fast and exp2Fast: relative error below 1e-6.
inline void powerOfUnit (float* dst, float exponent, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        if (dst[i] > 0.0f)
            dst[i] = exp2Fast (exponent * log2Fast (dst[i]));
}
} // namespace pyx::vec
