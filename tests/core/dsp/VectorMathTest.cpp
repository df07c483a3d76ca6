#include "core/dsp/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> transformed (const std::vector<float>& x, pyx::vmath::Float4 (*f) (pyx::vmath::Float4))
{
    std::vector<float> y (x.size());
    pyx::vmath::transform (y.data(), x.data(), (int) x.size(), f);
    return y;
}

// Values spread evenly in the logarithm from 2^low to 2^high, with the
// powers of two and their neighbours.
std::vector<float> positiveValues (float low, float high)
{
    std::vector<float> x;
    for (auto e = low; e <= high; e += 0.0013f)
        x.push_back (std::exp2 (e));
    for (auto e = (int) low; e <= (int) high; ++e)
        for (const auto v : { std::exp2 ((float) e), std::nextafter (std::exp2 ((float) e), 0.0f), std::exp2 ((float) e) * 1.41421356f })
            x.push_back (v);
    return x;
}

// base^exponent as the envelope curves and the skewed parameters take it: the
// logarithms in one pass, then the exponentials; a base of 0 or below gives 0.
std::vector<float> powerInTwoPasses (const std::vector<float>& base, float exponent)
{
    std::vector<float> y (base.size());
    const pyx::vmath::Float4 e (exponent);
    pyx::vmath::transformInTwoPasses (y.data(), base.data(), (int) base.size(),
        [] (pyx::vmath::Float4 v) { return pyx::vmath::log2 (v); },
        [&] (pyx::vmath::Float4 v, pyx::vmath::Float4 log2V) { return pyx::vmath::whereAboveZero (v, pyx::vmath::exp2 (e * log2V), 0.0f); });
    return y;
}
} // namespace

TEST (VectorMath, Log2IsWithinTwoTenMillionthsOverTheNormalFloats)
{
    const auto x = positiveValues (-125.0f, 127.0f);
    const auto y = transformed (x, pyx::vmath::log2);

    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (y[i], std::log2 ((double) x[i]), 2.0e-7 + 1.0e-7 * std::abs (std::log2 ((double) x[i]))) << x[i];

    EXPECT_EQ (transformed ({ 1.0f }, pyx::vmath::log2)[0], 0.0f);
}

TEST (VectorMath, Exp2IsWithinTwoTenMillionthsRelativeAndLimitsItsArgument)
{
    std::vector<float> y;
    for (auto v = -125.0f; v <= 127.0f; v += 0.00077f)
        y.push_back (v);
    for (auto v = -3.0f; v <= 3.0f; v += 0.5f) // the rounding points
        for (const auto w : { v, std::nextafter (v, -10.0f), std::nextafter (v, 10.0f) })
            y.push_back (w);
    const auto x = transformed (y, pyx::vmath::exp2);

    for (size_t i = 0; i < y.size(); ++i)
    {
        const auto exact = std::exp2 ((double) y[i]);
        ASSERT_NEAR (x[i] / exact, 1.0, 2.0e-7) << y[i];
    }

    const auto limited = transformed ({ 0.0f, -1000.0f, 1000.0f }, pyx::vmath::exp2);
    EXPECT_EQ (limited[0], 1.0f);
    EXPECT_FLOAT_EQ (limited[1], std::exp2 (-125.0f));
    EXPECT_FLOAT_EQ (limited[2], std::exp2 (127.0f));
}

// Relative to the result, the error grows with its logarithm (the rounding
// of exponent * log2 base): 1e-6 at 2^-7, 2.3e-6 at 2^-20.
TEST (VectorMath, PowOfZeroToOneKeepsItsEndsAndFollowsTheExactPower)
{
    for (const auto exponent : { 0.1f, 0.35f, 1.0f, 2.5f, 10.0f })
    {
        std::vector<float> x;
        for (int i = 0; i <= 10000; ++i)
            x.push_back ((float) i / 10000.0f);
        x.insert (x.end(), { 1.0e-30f, -0.5f });

        const auto y = powerInTwoPasses (x, exponent);

        for (size_t i = 0; i < x.size(); ++i)
        {
            const auto exact = x[i] > 0.0f ? std::pow ((double) x[i], (double) exponent) : 0.0;
            const auto tolerance = exact > 0.0 ? exact * (3.0e-7 + 1.0e-7 * std::abs (std::log2 (exact))) : 0.0;
            ASSERT_NEAR (y[i], exact, tolerance + 1.0e-30) << x[i] << " ^ " << exponent;
        }

        EXPECT_EQ (y[0], 0.0f);
        EXPECT_EQ (y[10000], 1.0f);
    }
}

// The values of a partly filled group, or of a chunk of the two-pass form,
// come out as they would anywhere else in the buffer, so the result does not
// depend on the block split.
TEST (VectorMath, TransformsGiveEveryValueTheSameResultWhereverItSits)
{
    std::vector<float> x;
    for (int i = 0; i < 300; ++i)
        x.push_back (0.37f + 0.011f * (float) i);

    using Transform = std::vector<float> (*) (const std::vector<float>&);
    const Transform transforms[] = { [] (const std::vector<float>& v) { return transformed (v, pyx::vmath::log2); },
                                     [] (const std::vector<float>& v) { return powerInTwoPasses (v, 2.7f); } };

    for (const auto transform : transforms)
    {
        const auto whole = transform (x);

        for (const size_t start : { 0, 1, 5, 127, 128, 200 })
            for (const size_t length : { 1, 3, 4, 7, 100, 128, 129 })
            {
                if (start + length > x.size())
                    continue;

                const auto part = transform ({ x.begin() + (long) start, x.begin() + (long) (start + length) });
                for (size_t i = 0; i < length; ++i)
                    ASSERT_EQ (part[i], whole[start + i]) << start << " + " << i;
            }
    }
}

TEST (VectorMath, RampIsExactFarFromItsOrigin)
{
    std::vector<float> y (5);
    pyx::vmath::ramp (y.data(), 23'000'000.0, 1.0 / 23'000'004.0, 5);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (y[(size_t) i], (float) ((23'000'000.0 + i) / 23'000'004.0)) << i;
}
