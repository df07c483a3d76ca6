#include "effects/rack/distortion/HyperbolicTangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Over every 97th float from 0 to the largest, both signs: within 1.5e-7 of
// the exact value, odd; the ends and NaN as tanh has them.
TEST (HyperbolicTangent, FollowsTheExactValueOverTheWholeRange)
{
    auto largestError = 0.0;
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 97)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        largestError = std::max (largestError, std::abs ((double) pyx::fx::hyperbolicTangent (x) - std::tanh ((double) x)));
        ASSERT_EQ (pyx::fx::hyperbolicTangent (-x), -pyx::fx::hyperbolicTangent (x)) << x;
    }
    EXPECT_LT (largestError, 1.5e-7);

    const auto infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, float> ends[] = { { 0.0f, 0.0f }, { infinity, 1.0f }, { -infinity, -1.0f }, { 9.0f, 1.0f }, { 0.625f, std::tanh (0.625f) } };
    for (const auto& [x, expected] : ends)
        EXPECT_FLOAT_EQ (pyx::fx::hyperbolicTangent (x), expected) << x;
    EXPECT_TRUE (std::isnan (pyx::fx::hyperbolicTangent (std::numeric_limits<float>::quiet_NaN())));
}
