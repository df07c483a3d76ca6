#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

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
} // namespace pyx::vec
