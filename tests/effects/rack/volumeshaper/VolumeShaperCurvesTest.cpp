/*
 * Checks the three volume curves against spot values and for their overall shape: a rise, a hold
 * at 1 and a fall.
 */
#include "resources/VolumeShaperCurves.h"

#include <gtest/gtest.h>

#include <algorithm>

using pyx::volumeshaper::curveLength;
using pyx::volumeshaper::curves;

TEST (VolumeShaperCurves, RiseThroughTheirPointsHoldAndFallBackTowardsZero)
{
    // Point p is read at index p * 512, so the 17 points span 0 to 8192. They are given to three
    // decimals, hence the tolerance of half a unit in the third.
    const float rises[3][17] = {
        { 0.000f, 0.000f, 0.001f, 0.012f, 0.056f, 0.186f, 0.495f, 0.908f, 1.000f, 1.000f, 1.000f, 1.000f, 1.000f,
          1.000f, 1.000f, 1.000f, 1.000f },
        { 0.000f, 0.000f, 0.002f, 0.008f, 0.020f, 0.043f, 0.080f, 0.134f, 0.210f, 0.313f, 0.446f, 0.622f, 0.771f,
          0.879f, 0.949f, 0.988f, 1.000f },
        { 0.000f, 0.000f, 0.000f, 0.000f, 0.000f, 0.000f, 0.001f, 0.003f, 0.013f, 0.044f, 0.130f, 0.347f, 0.677f,
          0.862f, 0.952f, 0.988f, 0.999f },
    };
    const std::pair<int, float> fall[] = { { 8704, 1.0f }, { 15360, 1.0f }, { 15729, 0.999f }, { 15872, 0.990f },
                                          { 16269, 0.537f }, { 16377, 0.043f }, { 16383, 0.006f } };

    for (int shape = 0; shape < pyx::volumeshaper::numCurves; ++shape)
    {
        const auto* curve = curves[shape];

        for (int point = 0; point < 17; ++point)
            EXPECT_NEAR (curve[point * 512], rises[shape][point], 5.0e-4f) << shape << ", point " << point;

        for (const auto& [index, gain] : fall)
            EXPECT_NEAR (curve[index], gain, 5.0e-4f) << shape << ", index " << index;

        // max_element returns the first of equal maxima, so the hold at 1 belongs to the second
        // range. Both sort checks accept equal neighbours, which lets flat stretches pass.
        const auto peak = std::max_element (curve, curve + curveLength);
        EXPECT_TRUE (std::is_sorted (curve, peak + 1)) << shape << " rises monotonically";
        EXPECT_TRUE (std::is_sorted (peak, curve + curveLength, std::greater<float>())) << shape << " never rises again";
        EXPECT_EQ (*peak, 1.0f);
    }
}
