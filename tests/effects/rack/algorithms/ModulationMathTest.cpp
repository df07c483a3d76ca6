#include "effects/rack/algorithms/ModulationMath.h"

#include <gtest/gtest.h>

#include <cmath>

// The approximation stands for (t - 1) / (t + 1), t = tan (pi f / fs), to
// float precision over the whole band, and stays inside the unit circle at
// and beyond half the rate.
TEST (ModulationMath, TheAllPassCoefficientMatchesItsTangentForm)
{
    for (const auto rate : { 32000.0, 44100.0, 96000.0 })
    {
        auto worst = 0.0;

        for (auto f = 2.0; f < 0.499 * rate; f *= 1.01)
        {
            const auto t = std::tan (M_PI * f / rate);
            worst = std::max (worst, std::abs ((double) pyx::fx::allPassCoefficient ((float) f, rate) - (t - 1.0) / (t + 1.0)));
        }

        EXPECT_LT (worst, 2.0e-6) << rate;
        EXPECT_LT (pyx::fx::allPassCoefficient ((float) rate, rate), 1.0f);
        EXPECT_GT (pyx::fx::allPassCoefficient ((float) rate, rate), 0.99f);
    }
}
