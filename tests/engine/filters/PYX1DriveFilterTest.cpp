#include "engine/filters/PYX1DriveFilter.h"

#include "FilterTestBench.h"

#include <gtest/gtest.h>

#include <vector>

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
    filterbench::prepare (filter, 48000.0f, 5000.0f, 0.025f);
    std::vector<float> signal (4800, 1.0e-3f);
    filterbench::run (filter, signal, 5000.0f, 0.025f);
    EXPECT_NEAR (signal.back(), 1.01e-3f, 1.0e-7f);
}

TEST (PYX1DriveFilter, OutputStaysBelowAQuarterOfTheSaturatorCeiling)
{
    for (float resonance : { 0.25f, 10.0f, 40.0f })
    {
        PYX1DriveFilter filter;
        filterbench::prepare (filter, 48000.0f, 200.0f, resonance);
        const float bound = 0.25f * (filter.drive + 1.0f) / filter.drive;
        for (auto signal : { filterbench::square (50.0f, 48000.0f, 9600), filterbench::noise (9600) })
        {
            filterbench::run (filter, signal, 200.0f, resonance);
            EXPECT_LE (filterbench::peak (signal), bound) << resonance;
        }
    }

    // At full resonance a full-scale square comes close to that bound.
    PYX1DriveFilter filter;
    filterbench::prepare (filter, 48000.0f, 200.0f, 40.0f);
    auto signal = filterbench::square (50.0f, 48000.0f, 9600);
    filterbench::run (filter, signal, 200.0f, 40.0f);
    EXPECT_GT (filterbench::peak (signal), 0.3f);
}
