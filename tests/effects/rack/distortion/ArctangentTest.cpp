#include "effects/rack/distortion/Arctangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Over every 97th float from 0 to the largest, both signs, in a float and in
// each channel of StereoLanes: within 1.5e-7 of the exact value; the ends
// and NaN as atan has them.
TEST (Arctangent, FollowsTheExactValueOverTheWholeRange)
{
    auto largestError = 0.0;
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 97)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        const auto exact = std::atan ((double) x);
        largestError = std::max (largestError, std::abs ((double) pyx::fx::arctangent (x) - exact));

        const auto pair = pyx::fx::arctangent (StereoLanes (x, -x));
        ASSERT_EQ (pair.left(), pyx::fx::arctangent (x)) << x;
        ASSERT_EQ (pair.right(), -pyx::fx::arctangent (x)) << x;
    }
    EXPECT_LT (largestError, 1.5e-7);

    const auto infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, float> ends[] = { { 0.0f, 0.0f }, { infinity, 1.5707964f }, { -infinity, -1.5707964f },
                                             { 1.0f, 0.78539819f }, { std::numeric_limits<float>::max(), 1.5707964f } };
    for (const auto& [x, expected] : ends)
        EXPECT_FLOAT_EQ (pyx::fx::arctangent (x), expected) << x;
    EXPECT_TRUE (std::isnan (pyx::fx::arctangent (std::numeric_limits<float>::quiet_NaN())));
}
