#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The vector operations that the signal code uses on plain float buffers.
// Every block-wide clear, fill, add, multiply, clip and scaled add goes through
// here, so there is one place to tune or swap the implementation. The
// element-wise sums, products, scaled adds, fills and clips and the range
// search run as AVX2 kernels where the processor has them (VectorOps.cpp);
// each gives the same result as one sample at a time, a scaled add rounding
// its product before the sum.
namespace pyx::vec
{
inline void clear (float* dst, int n) noexcept                     { juce::FloatVectorOperations::clear (dst, n); }
void fill (float* dst, float value, int n) noexcept;
inline void copy (float* dst, const float* src, int n) noexcept    { juce::FloatVectorOperations::copy (dst, src, n); }

// dst[i] += src[i]
void add (float* dst, const float* src, int n) noexcept;
// dst[i] = a[i] + b[i]
void add (float* dst, const float* a, const float* b, int n) noexcept;
// dst[i] += value
void addScalar (float* dst, float value, int n) noexcept;

// dst[i] -= src[i]
inline void subtract (float* dst, const float* src, int n) noexcept { juce::FloatVectorOperations::subtract (dst, src, n); }
// dst[i] = a[i] - b[i]
inline void subtract (float* dst, const float* a, const float* b, int n) noexcept { juce::FloatVectorOperations::subtract (dst, a, b, n); }

// dst[i] *= src[i]
void multiply (float* dst, const float* src, int n) noexcept;
// dst[i] = a[i] * b[i]
void multiply (float* dst, const float* a, const float* b, int n) noexcept;
// dst[i] *= factor
void scale (float* dst, float factor, int n) noexcept;
// dst[i] = src[i] * factor
void scale (float* dst, const float* src, float factor, int n) noexcept;

// dst[i] = dst[i] * factor * src[i], the first product rounded first
void scaleThenMultiply (float* dst, float factor, const float* src, int n) noexcept;

// dst[i] += src[i] * factor
void addScaled (float* dst, const float* src, float factor, int n) noexcept;
// dst[i] += a[i] * b[i]
void addProduct (float* dst, const float* a, const float* b, int n) noexcept;

// dst[i] = clamp (src[i], low, high)
void clip (float* dst, const float* src, float low, float high, int n) noexcept;
// dst[i] = |src[i]|
inline void abs (float* dst, const float* src, int n) noexcept     { juce::FloatVectorOperations::abs (dst, src, n); }

// The smallest and largest sample of src.
juce::Range<float> findMinAndMax (const float* src, int n) noexcept;

// AudioBuffer::addFrom through the kernels above, with its rules for clear
// buffers: nothing happens when the source is clear or the gain 0, and a
// clear destination takes a copy and is clear no more.
void addFrom (juce::AudioBuffer<float>& dst, int dstChannel, int dstStart, const juce::AudioBuffer<float>& src,
              int srcChannel, int srcStart, int n, float gain = 1.0f) noexcept;

// tanh of one value, within 4e-7 of the exact value: a rational minimax fit
// on -7.9 .. 7.9, where float tanh reaches +-1. Several times faster than
// std::tanh and free of library calls, so a loop of it vectorises.
inline float tanhOf (float v) noexcept
{
    const auto x = juce::jlimit (-7.90531110763549805f, 7.90531110763549805f, v);
    const auto x2 = x * x;
    auto p = x2 * -2.76076847742355e-16f + 2.00018790482477e-13f;
    p = x2 * p + -8.60467152213735e-11f;
    p = x2 * p + 5.12229709037114e-08f;
    p = x2 * p + 1.48572235717979e-05f;
    p = x2 * p + 6.37261928875436e-04f;
    p = x2 * p + 4.89352455891786e-03f;
    auto q = x2 * 1.19825839466702e-06f + 1.18534705686654e-04f;
    q = x2 * q + 2.26843463243900e-03f;
    q = x2 * q + 4.89352518554385e-03f;
    return x * p / q;
}

// tanhOf each sample.
inline void tanh (float* dst, const float* src, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] = tanhOf (src[i]);
}
} // namespace pyx::vec
