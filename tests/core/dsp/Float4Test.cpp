/*
 * Runs the same checks over Float4 and Float8 by comparing every lane with a scalar result. Inputs
 * are loaded from plain arrays, put through the vector operations, and stored back into arrays by
 * lanesOf so that each lane can be compared by index. Expected values come from the scalar
 * overloads or from ordinary float arithmetic, so the vector and scalar forms have to agree
 * exactly.
 */
#include "core/dsp/Float4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using namespace pyx::simd;

template <typename T>
class LanesTest : public ::testing::Test
{
};

using LaneTypes = ::testing::Types<Float4, Float8>;
TYPED_TEST_SUITE (LanesTest, LaneTypes);

template <typename T>
std::array<float, (size_t) Lanes<T>::count> lanesOf (T x)
{
    std::array<float, (size_t) Lanes<T>::count> out {};
    Lanes<T>::store (x, out.data());
    return out;
}

// T appears here only inside Lanes<T>::Ints, where it can't be deduced, so callers must write
// lanesOf<T> for integer lanes.
template <typename T>
std::array<int32_t, (size_t) Lanes<T>::count> lanesOf (typename Lanes<T>::Ints x)
{
    std::array<int32_t, (size_t) Lanes<T>::count> out {};
    Lanes<T>::store (x, out.data());
    return out;
}
} // namespace

// Every lane computes what the plain float form computes for it alone.
TYPED_TEST (LanesTest, EachLaneComputesWhatOneFloatDoes)
{
    using T = TypeParam;
    constexpr auto count = Lanes<T>::count;
    const float as[] = { -3.75f, 0.0f, 2.5f, 1.0e6f, -0.25f, 7.0f, 2047.9f, -1.5f };
    // Lanes 1, 2 and 7 compare equal (0 and -0, 2.5, -1.5), which tells >= from >.
    const float bs[] = { 1.25f, -0.0f, 2.5f, -2.0f, 3.5f, 7.5f, 0.1f, -1.5f };
    const auto a = Lanes<T>::load (as);
    const auto b = Lanes<T>::load (bs);

    const auto sums = lanesOf (a + b), differences = lanesOf (a - b), products = lanesOf (a * b);
    const auto minima = lanesOf (min (a, b)), maxima = lanesOf (max (a, b));
    const auto kept = lanesOf (where (a >= b, a)), dropped = lanesOf (whereNot (a < b, a));
    const auto whole = lanesOf<T> (truncateToInt (a)), offset = lanesOf<T> (truncateToInt (a) + typename Lanes<T>::Ints (3));
    const auto backAgain = lanesOf (toFloat (truncateToInt (a)));
    auto bits = 0;

    for (size_t l = 0; l < (size_t) count; ++l)
    {
        SCOPED_TRACE (l);
        EXPECT_EQ (sums[l], as[l] + bs[l]);
        EXPECT_EQ (differences[l], as[l] - bs[l]);
        EXPECT_EQ (products[l], as[l] * bs[l]);
        EXPECT_EQ (minima[l], min (as[l], bs[l]));
        EXPECT_EQ (maxima[l], max (as[l], bs[l]));
        EXPECT_EQ (kept[l], where (as[l] >= bs[l], as[l]));
        EXPECT_EQ (dropped[l], whereNot (as[l] < bs[l], as[l]));
        EXPECT_EQ (whole[l], (int32_t) as[l]);
        EXPECT_EQ (offset[l], (int32_t) as[l] + 3);
        EXPECT_EQ (backAgain[l], truncate (as[l]));
        // Lane l owns bit l. Lanes 1, 2 and 3 pass among the first four, giving 14; lanes 6 and 7
        // add 192, giving 206 for eight.
        bits |= (as[l] >= bs[l] ? 1 : 0) << l;
    }

    EXPECT_EQ (laneBits (a >= b), bits);
    EXPECT_TRUE (any (a >= b));
    EXPECT_FALSE (any (a < T (-1.0e7f)));
    EXPECT_EQ (firstLane (a), as[0]);
}

// Gathered neighbours and per-sample lane sums keep each lane in its place.
TYPED_TEST (LanesTest, PairsAndLaneSumsKeepTheirOrder)
{
    using T = TypeParam;
    constexpr auto count = Lanes<T>::count;
    std::array<float, 64> table {};

    for (size_t i = 0; i < table.size(); ++i)
        table[i] = (float) i * 0.5f - 3.0f;

    // Unsorted, with 41 repeated, so lanes must be gathered independently. The pair's second read
    // is at index + 1, so entries must stay below 63.
    const int32_t at[] = { 17, 3, 60, 0, 41, 41, 9, 28 };
    T a, b;
    loadPairs (table.data(), at, a, b);
    const auto first = lanesOf (a), second = lanesOf (b);

    for (size_t l = 0; l < (size_t) count; ++l)
    {
        EXPECT_EQ (first[l], table[(size_t) at[l]]) << l;
        EXPECT_EQ (second[l], table[(size_t) at[l] + 1]) << l;
    }

    if constexpr (count == 8)
    {
        std::array<Float8, 8> samples;
        std::array<float, 64> values {};

        for (size_t k = 0; k < values.size(); ++k)
            values[k] = std::ldexp ((float) (k % 8 + 1), (int) (k / 8)); // sample s, lane l: (l + 1) 2^s

        for (size_t s = 0; s < samples.size(); ++s)
            samples[s] = Float8::load (values.data() + 8 * s);

        const auto sums = lanesOf (sumEach (samples.data()));

        // The lanes of sample s hold 1 to 8 times 2^s, so s = 3 gives 36 * 8 = 288. Summing across
        // samples instead would give 255 for the first entry, not 36.
        for (size_t s = 0; s < samples.size(); ++s)
            EXPECT_EQ (sums[s], std::ldexp (36.0f, (int) s)) << s;
    }
}
