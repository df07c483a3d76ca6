/*
 * Checks a driven filter whose saturation grows with resonance. The static curve is tested first,
 * then whole runs confirm its small-signal gain and a limit on the output that depends on the
 * drive.
 */
#include "engine/filters/PYX1DriveFilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pyx::test;

// The checks fit a curve such as (drive + 1) * x / (1 + drive * |x|): slope drive + 1 near zero,
// exactly 1 at x = 1, and odd symmetry. The ceiling is 101 for drive 0.01 but only about 1.5 for
// 2.01.
TEST (PYX1DriveFilter, SaturatorHasGainDrivePlusOneAndTendsToItsCeiling)
{
    for (float drive : { 0.01f, 1.0f, 2.01f })
    {
        const float ceiling = (drive + 1.0f) / drive;
        EXPECT_NEAR (PYX1DriveFilter::saturate (1.0e-4f, drive), 1.0e-4f * (drive + 1.0f), 1.0e-7f) << drive;
        EXPECT_FLOAT_EQ (PYX1DriveFilter::saturate (1.0f, drive), 1.0f) << drive;
        EXPECT_NEAR (PYX1DriveFilter::saturate (1.0e6f, drive), ceiling, ceiling * 1.0e-3f) << drive;
        EXPECT_FLOAT_EQ (PYX1DriveFilter::saturate (-0.7f, drive), -PYX1DriveFilter::saturate (0.7f, drive)) << drive;
    }
}

TEST (PYX1DriveFilter, SmallSignalsPassLowFrequenciesWithGainDrivePlusOne)
{
    PYX1DriveFilter filter;   // resonance 0.025 gives drive 0.01
    prepareFilterAt (filter, 48000.0f, 5000.0f, 0.025f);
    const auto signal = runFilter (filter, Signal (4800, 1.0e-3f), 5000.0f, 0.025f);
    EXPECT_NEAR (signal.back(), 1.01e-3f, 1.0e-7f);
}

TEST (PYX1DriveFilter, OutputStaysBelowAQuarterOfTheSaturatorCeiling)
{
    for (float resonance : { 0.25f, 10.0f, 40.0f })
    {
        PYX1DriveFilter filter;
        prepareFilterAt (filter, 48000.0f, 200.0f, resonance);
        // Read after preparing, since drive follows from the resonance. For a drive of 2.01 the
        // bound is 0.25 * 3.01 / 2.01, about 0.374.
        const float bound = 0.25f * (filter.drive + 1.0f) / filter.drive;
        for (const auto& input : { square (50.0f, 48000.0f, 9600), whiteNoise (9600) })
            EXPECT_LE (peak (runFilter (filter, input, 200.0f, resonance)), bound) << resonance;
    }

    // At full resonance a full-scale square comes close to that bound.
    PYX1DriveFilter filter;
    prepareFilterAt (filter, 48000.0f, 200.0f, 40.0f);
    const auto signal = runFilter (filter, square (50.0f, 48000.0f, 9600), 200.0f, 40.0f);
    EXPECT_GT (peak (signal), 0.3f);
}
