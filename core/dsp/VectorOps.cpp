/*
 * Runs arithmetic over float buffers in element-wise loops, folds a buffer into its range, and
 * mixes one AudioBuffer channel into another. The loops keep no state between calls and write
 * nothing when n is zero or less. The mixing step picks a copy, scale, add or scaled add from the
 * gain and the destination's clear flag.
 */
#include "core/dsp/VectorOps.h"

#include "core/dsp/Float4.h"
#include "core/dsp/KernelTargets.h"

// Plain loops, which the compiler vectorises for each kernel target. Each
// sample's result is one rounded operation, or a product rounded and then
// added (the file is built without fused multiply-adds), so the lane width
// never changes it.
namespace pyx::vec
{
PYX_KERNEL_WITH_AVX2 void fill (float* dst, float value, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] = value;
}

PYX_KERNEL_WITH_AVX2 void add (float* dst, const float* src, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] += src[i];
}

PYX_KERNEL_WITH_AVX2 void add (float* dst, const float* a, const float* b, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] = a[i] + b[i];
}

PYX_KERNEL_WITH_AVX2 void addScalar (float* dst, float value, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] += value;
}

PYX_KERNEL_WITH_AVX2 void multiply (float* dst, const float* src, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] *= src[i];
}

PYX_KERNEL_WITH_AVX2 void multiply (float* dst, const float* a, const float* b, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] = a[i] * b[i];
}

PYX_KERNEL_WITH_AVX2 void scale (float* dst, float factor, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] *= factor;
}

PYX_KERNEL_WITH_AVX2 void scale (float* dst, const float* src, float factor, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] * factor;
}

PYX_KERNEL_WITH_AVX2 void scaleThenMultiply (float* dst, float factor, const float* src, int n) noexcept
{
    // The brackets fix which product is rounded first; grouping factor with src[i] could change
    // the last bit.
    for (int i = 0; i < n; ++i)
        dst[i] = (dst[i] * factor) * src[i];
}

PYX_KERNEL_WITH_AVX2 void addScaled (float* dst, const float* src, float factor, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] += src[i] * factor;
}

PYX_KERNEL_WITH_AVX2 void addProduct (float* dst, const float* a, const float* b, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dst[i] += a[i] * b[i];
}

PYX_KERNEL_WITH_AVX2 void clip (float* dst, const float* src, float low, float high, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        // The upper limit goes first, so low wins if the limits cross. A NaN fails x < high and
        // comes out as high when low is below high.
        const auto x = src[i];
        const auto below = x < high ? x : high;
        dst[i] = below > low ? below : low;
    }
}

// Running minima and maxima eight lanes wide, four of each side by side so
// that no comparison waits on the one before, folded at the end; min and max
// are exact, so the order of the comparisons leaves the range as it is.
PYX_KERNEL_WITH_AVX2 juce::Range<float> findMinAndMax (const float* src, int n) noexcept
{
    using pyx::simd::Float8;

    if (n <= 0)
        return {};

    // Seeded from a real sample, since starting at zero would stretch the range of a buffer lying
    // wholly above or below zero.
    auto lowest = src[0], highest = src[0];
    int i = 0;

    if (n >= 8)
    {
        auto low = Float8::load (src), high = low;
        i = 8;

        // 40 is the 8 seed samples plus one full round of 32. For n = 53 the seed takes 8, one
        // round reaches 40, one group of eight reaches 48, and the last loop takes 5.
        if (n >= 40)
        {
            std::array<Float8, 4> lows { low, low, low, low }, highs = lows;

            for (; i + 32 <= n; i += 32)
            {
                for (size_t k = 0; k < lows.size(); ++k)
                {
                    const auto x = Float8::load (src + i + 8 * (int) k);
                    lows[k] = pyx::simd::min (lows[k], x);
                    highs[k] = pyx::simd::max (highs[k], x);
                }
            }

            low = pyx::simd::min (pyx::simd::min (lows[0], lows[1]), pyx::simd::min (lows[2], lows[3]));
            high = pyx::simd::max (pyx::simd::max (highs[0], highs[1]), pyx::simd::max (highs[2], highs[3]));
        }

        for (; i + 8 <= n; i += 8)
        {
            const auto x = Float8::load (src + i);
            low = pyx::simd::min (low, x);
            high = pyx::simd::max (high, x);
        }

        std::array<float, 8> lows {}, highs {};
        low.store (lows.data());
        high.store (highs.data());

        for (size_t l = 0; l < lows.size(); ++l)
        {
            lowest = pyx::simd::min (lowest, lows[l]);
            highest = pyx::simd::max (highest, highs[l]);
        }
    }

    // Takes the samples left after the groups of eight, or the whole buffer when n is below 8.
    for (; i < n; ++i)
    {
        lowest = pyx::simd::min (lowest, src[i]);
        highest = pyx::simd::max (highest, src[i]);
    }

    return { lowest, highest };
}
// Both start offsets plus n must lie inside their buffers, as n is not clamped here.
void addFrom (juce::AudioBuffer<float>& dst, int dstChannel, int dstStart, const juce::AudioBuffer<float>& src,
              int srcChannel, int srcStart, int n, float gain) noexcept
{
    if (gain == 0.0f || n <= 0 || src.hasBeenCleared())
        return;

    // Read before getWritePointer, which resets the flag; read afterwards, it would never select
    // the overwriting branch.
    const bool wasClear = dst.hasBeenCleared();
    auto* d = dst.getWritePointer (dstChannel, dstStart);
    const auto* s = src.getReadPointer (srcChannel, srcStart);

    // A cleared buffer holds zeros, so overwriting equals adding and spares reading dst. A gain of
    // exactly 1 skips the multiplication.
    if (wasClear)
        gain == 1.0f ? copy (d, s, n) : scale (d, s, gain, n);
    else
        gain == 1.0f ? add (d, s, n) : addScaled (d, s, gain, n);
}
} // namespace pyx::vec
