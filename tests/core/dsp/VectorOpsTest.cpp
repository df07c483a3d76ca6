#include "core/dsp/VectorOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (VectorOps, TanhStaysWithinFourTenMillionthsOfTheExactValue)
{
    std::vector<float> x;
    for (float v = -20.0f; v <= 20.0f; v += 0.00037f)
        x.push_back (v);
    x.insert (x.end(), { 0.0f, -0.0f, 1.0e-30f, 1.0e6f, -1.0e6f });

    std::vector<float> y (x.size());
    pyx::vec::tanh (y.data(), x.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_NEAR (y[i], std::tanh ((double) x[i]), 4.0e-7) << x[i];
        ASSERT_LE (std::abs (y[i]), 1.0f) << x[i];
    }

    EXPECT_EQ (y[x.size() - 5], 0.0f);
}
