/*
 * Compares vector kernels with plain scalar code: tanh within a tolerance, the arithmetic kernels
 * exactly, and addFrom also by the clear flag of its buffers. The kernel test gives copies of the
 * same random data to a kernel and to a function for one sample, over lengths from 0 to 515. An
 * exact match needs the scalar side to round in the same places as the kernel, so the grouping of
 * its operations matters.
 */
#include "core/dsp/VectorOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST (VectorOps, TanhStaysWithinFourTenMillionthsOfTheExactValue)
{
    std::vector<float> x;
    for (float v = -20.0f; v <= 20.0f; v += 0.00037f)
        x.push_back (v);
    // The check after the loop finds the plain 0 as the fifth value from the back, so a change to
    // this list must keep that index right.
    x.insert (x.end(), { 0.0f, -0.0f, 1.0e-30f, 1.0e6f, -1.0e6f });

    std::vector<float> y (x.size());
    pyx::vec::tanh (y.data(), x.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_NEAR (y[i], std::tanh ((double) x[i]), 4.0e-7) << x[i];
        // The tolerance alone would let a value slightly above 1 pass, so the limit has its own
        // check.
        ASSERT_LE (std::abs (y[i]), 1.0f) << x[i];
    }

    EXPECT_EQ (y[x.size() - 5], 0.0f);
}

// Each kernel against the same operation one sample at a time, bit for bit,
// over lengths around the lane widths and at an unaligned start.
TEST (VectorOps, KernelsMatchOneSampleAtATime)
{
    juce::Random random (7);
    const auto values = [&random] (int n)
    {
        // Holds one value more than n, so that n values remain after the first is skipped to get
        // an unaligned start.
        std::vector<float> v ((size_t) n + 1);
        for (auto& x : v)
            x = (random.nextFloat() - 0.5f) * 3.0f;
        return v;
    };

    for (const int n : { 0, 1, 7, 8, 9, 15, 16, 17, 39, 40, 63, 71, 512, 515 })
    {
        const auto a = values (n), b = values (n), c = values (n);
        const auto* x = a.data() + 1; // unaligned
        const auto* y = b.data() + 1;
        const auto expect = [&] (const char* name, auto&& vectorOp, auto&& sampleOp)
        {
            // Both start from the same data, as several kernels read the destination too. Element
            // 0 lies before the span and must stay unchanged.
            auto got = c, want = c;
            vectorOp (got.data() + 1);
            for (int i = 0; i < n; ++i)
                want[(size_t) i + 1] = sampleOp (want[(size_t) i + 1], x[i], y[i]);
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ (got[i], want[i]) << name << ", n " << n << ", sample " << i;
        };

        expect ("fill", [&] (float* d) { pyx::vec::fill (d, 0.25f, n); }, [] (float, float, float) { return 0.25f; });
        expect ("add", [&] (float* d) { pyx::vec::add (d, x, n); }, [] (float d, float s, float) { return d + s; });
        expect ("add of two", [&] (float* d) { pyx::vec::add (d, x, y, n); }, [] (float, float s, float t) { return s + t; });
        expect ("addScalar", [&] (float* d) { pyx::vec::addScalar (d, 0.3f, n); }, [] (float d, float, float) { return d + 0.3f; });
        expect ("multiply", [&] (float* d) { pyx::vec::multiply (d, x, n); }, [] (float d, float s, float) { return d * s; });
        expect ("multiply of two", [&] (float* d) { pyx::vec::multiply (d, x, y, n); }, [] (float, float s, float t) { return s * t; });
        expect ("scale", [&] (float* d) { pyx::vec::scale (d, 0.7f, n); }, [] (float d, float, float) { return d * 0.7f; });
        expect ("scale of src", [&] (float* d) { pyx::vec::scale (d, x, 0.7f, n); }, [] (float, float s, float) { return s * 0.7f; });
        // The scalar side computes (d * 0.7) * s; another grouping could round to a different last
        // bit.
        expect ("scaleThenMultiply", [&] (float* d) { pyx::vec::scaleThenMultiply (d, 0.7f, x, n); },
                [] (float d, float s, float) { return d * 0.7f * s; });
        // The volatile product is rounded to float before the sum. Without it the compiler could
        // fuse both operations into one rounding, and the last bit could differ from the kernel.
        expect ("addScaled", [&] (float* d) { pyx::vec::addScaled (d, x, 0.7f, n); },
                [] (float d, float s, float) { volatile float p = s * 0.7f; return d + p; });
        expect ("addProduct", [&] (float* d) { pyx::vec::addProduct (d, x, y, n); },
                [] (float d, float s, float t) { volatile float p = s * t; return d + p; });
        expect ("clip", [&] (float* d) { pyx::vec::clip (d, x, -0.5f, 0.5f, n); },
                [] (float, float s, float) { return juce::jlimit (-0.5f, 0.5f, s); });

        if (n > 0)
        {
            const auto range = pyx::vec::findMinAndMax (x, n);
            EXPECT_EQ (range.getStart(), *std::min_element (x, x + n)) << n;
            EXPECT_EQ (range.getEnd(), *std::max_element (x, x + n)) << n;
        }
    }
}

// The framework's rules for clear buffers: a clear source adds nothing, a
// clear destination takes a copy (scaled) and is then no longer clear.
TEST (VectorOps, AddFromKeepsTheClearBufferRules)
{
    juce::AudioBuffer<float> source (2, 16), destination (2, 16);
    source.clear();
    destination.clear();

    pyx::vec::addFrom (destination, 0, 0, source, 0, 0, 16);
    EXPECT_TRUE (destination.hasBeenCleared());

    for (int i = 0; i < 16; ++i)
        source.setSample (1, i, (float) i);

    // A gain of 0 adds nothing, so the destination has to stay marked clear even though the source
    // now holds data.
    pyx::vec::addFrom (destination, 1, 4, source, 1, 0, 8, 0.0f);
    EXPECT_TRUE (destination.hasBeenCleared());

    pyx::vec::addFrom (destination, 1, 4, source, 1, 0, 8, 0.5f);
    EXPECT_FALSE (destination.hasBeenCleared());
    // The clear flag covers the whole buffer, so channel 0 lost it with the write to channel 1,
    // and this call adds to zeros.
    pyx::vec::addFrom (destination, 0, 0, source, 1, 8, 8);

    // Sample 10 of channel 1 is 0.5 * 6 = 3, and sample 2 of channel 0 is source sample 10.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (destination.getSample (1, i), i >= 4 && i < 12 ? 0.5f * (float) (i - 4) : 0.0f) << i;
        EXPECT_EQ (destination.getSample (0, i), i < 8 ? (float) (i + 8) : 0.0f) << i;
    }
}
