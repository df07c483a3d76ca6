/*
 * Converts buffers of normalised values to real ones and compares them with the parameter's own
 * conversion of single values or with the exact power curve. The conversion works in place, so the
 * helper takes its vector by value and the tests keep their input for the comparison. A skew is
 * set through its centre, the real value that 0.5 maps to.
 */
#include "core/parameters/FloatParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> converted (const FloatParameter& parameter, std::vector<float> values)
{
    parameter.normalisedBufferToReal (values.data(), (int) values.size());
    return values;
}
} // namespace

TEST (NormalisedBufferToReal, ConvertsLikeTheParameterDoesOneValueAtATime)
{
    FloatParameter linear ("l", "L", "", 20.0f, 100.0f, 20.0f);
    FloatParameter skewed ("s", "S", "Hz", 20.0f, 20000.0f, 500.0f);
    skewed.setSkewForCentre (500.0f);

    struct Case
    {
        const char* what;
        const FloatParameter& parameter;
        std::vector<float> values;
    };

    // The equal ends case fails if a buffer is taken for constant by its first and last value, as
    // 0.9 would then get the result of 0.2. In the last case -0.3 gives 20 - 0.3 * 19980 = -5974.
    const Case cases[] = {
        { "linear", linear, { 0.0f, 0.5f, 1.0f } },
        { "skewed, zero maps to the minimum", skewed, { 0.0f, 0.25f, 1.0f } },
        { "constant block", skewed, { 0.3f, 0.3f, 0.3f, 0.3f } },
        { "equal ends around other values", skewed, { 0.2f, 0.9f, 0.2f } },
        { "a negative modulation maps linearly", skewed, { -0.3f, 0.5f, 0.0f, -1.0f, 0.7f } },
    };

    for (const auto& c : cases)
    {
        const auto result = converted (c.parameter, c.values);

        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR (result[i], c.parameter.normalisedToReal (c.values[i]), 1.0e-3f) << c.what << ", value " << i;
    }

    EXPECT_EQ (converted (skewed, { 0.0f, 0.5f })[0], 20.0f);
}

// A moving cutoff (a filter envelope) converts sample by sample within a
// tenth of a cent of the exact power curve, over the whole knob, for skews
// below and above 1.
TEST (NormalisedBufferToReal, MovingSkewedValuesStayWithinATenthOfACent)
{
    // A centre of 500 lies far below the middle of its range and gives a skew of about 0.19; 80
    // lies above the middle and gives about 3.1.
    struct Case { float minimum, maximum, centre; };
    const Case cases[] = { { 20.0f, 20000.0f, 500.0f }, { 20.0f, 20000.0f, 300.0f }, { 0.01f, 100.0f, 80.0f } };

    for (const auto& c : cases)
    {
        FloatParameter parameter ("c", "C", "Hz", c.minimum, c.maximum, c.centre);
        parameter.setSkewForCentre (c.centre);

        std::vector<float> values;
        for (int i = 0; i <= 4099; ++i)
            values.push_back (std::pow ((float) i / 4099.0f, 2.0f));
        const auto result = converted (parameter, values);

        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto exact = (double) c.minimum + ((double) c.maximum - (double) c.minimum)
                                                        * std::pow ((double) values[i], 1.0 / (double) parameter.getSkew());
            // 1200 * log2 of the ratio is the distance in cents, and 0.1 cent is a factor of about
            // 1.00006. The minimum must stay above 0, or the division breaks down at the
            // normalised value 0.
            ASSERT_LT (std::abs (1200.0 * std::log2 (result[i] / exact)), 0.1) << "centre " << c.centre << ", normalised " << values[i];
        }
        EXPECT_EQ (result.front(), c.minimum);
        EXPECT_EQ (result.back(), c.maximum);
    }
}

TEST (NormalisedBufferToReal, LeavesAZeroToOneRangeAlone)
{
    FloatParameter unit ("u", "U", "", 0.0f, 1.0f, 0.5f);
    // 1.5 must come back unchanged as well, so values beyond the range are not limited.
    const std::vector<float> values { 0.2f, 0.7f, 1.5f };
    EXPECT_EQ (converted (unit, values), values);
}
