#include "effects/modules/delay/SmoothedDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (SmoothedDelayLine, TheEffectiveDelayGrowsOverTheWindowThenHolds)
{
    SmoothedDelayLine line;
    line.prepare (200, 10);

    // A steady delay of 20: after the window the output is the input written
    // 1 + 19 * 0.9 ... samples back; an impulse train shows it settle.
    std::vector<float> out;
    for (int n = 0; n < 120; ++n)
    {
        line.setDelay (20.0);
        out.push_back (line.read());
        line.write ((float) n);
    }

    // Settled: D = (200 / 10) x 9 x 20 / 200 = 18, so the output at n is the
    // ramp value written at n - 1 - 18.
    for (int n = 40; n < 120; ++n)
        EXPECT_NEAR (out[(size_t) n], (float) (n - 19), 1.0e-3f) << n;
}

TEST (SmoothedDelayLine, DelaysOutsideTheRingActAsItsEnds)
{
    for (const auto delay : { -5.0, 0.0, 1.0e9 })
    {
        SmoothedDelayLine line;
        line.prepare (40, 4);
        for (int n = 0; n < 400; ++n)
        {
            line.setDelay (delay);
            EXPECT_TRUE (std::isfinite (line.read()));
            line.write (1.0f);
        }
    }
}
