/*
 * Checks a distortion filter from its bare folding curve up to whole runs. The curve is tested
 * alone as a static function, then constant inputs show that the filter removes a steady level
 * over time and that resonance sets the gain ahead of the fold.
 */
#include "engine/filters/PYX1DistFilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pyx::test;

// Going up, the curve repeats every 4 units, so 5 gives the same as 1 and 7 the same as 3. Going
// down, it stays at -1.
TEST (PYX1DistFilter, FoldsPositiveExcursionsAsATriangleAndClipsNegativeOnes)
{
    const struct { float in, out; } cases[] = {
        { 0.0f, 0.0f },   { 0.5f, 0.5f },  { 1.0f, 1.0f },  { 1.5f, 0.5f },   { 2.0f, 0.0f },
        { 3.0f, -1.0f },  { 4.0f, 0.0f },  { 5.0f, 1.0f },  { 7.0f, -1.0f },  { 8.0f, 0.0f },
        { -0.5f, -0.5f }, { -1.0f, -1.0f }, { -3.0f, -1.0f }, { -100.0f, -1.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (PYX1DistFilter::fold (c.in), c.out) << c.in;
}

TEST (PYX1DistFilter, BlocksAConstantInput)
{
    for (float resonance : { 0.25f, 40.0f })
    {
        PYX1DistFilter filter;
        prepareFilterAt (filter, 48000.0f, 1000.0f, resonance);
        const auto signal = runFilter (filter, Signal (96000, 0.5f), 1000.0f, resonance);
        EXPECT_LT (peakFrom (signal, signal.size() - 1000), 1.0e-3f) << resonance;
    }
}

TEST (PYX1DistFilter, FullResonanceDrivesAQuarterLevelStepOntoTheFoldAtZero)
{
    // Gain 1 at resonance 0.025 passes the step; gain 8 at 40 takes it to 2,
    // which folds to 0.
    const struct { float resonance, low, high; } cases[] = {
        { 0.025f, 0.2f, 0.25f },
        { 40.0f, -0.02f, 0.02f },
    };
    for (const auto& c : cases)
    {
        PYX1DistFilter filter;
        prepareFilterAt (filter, 48000.0f, 20000.0f, c.resonance);
        // 101 samples, about 2 ms, let the step settle at this high cutoff but end before the
        // blocking of constant input has removed it.
        const auto signal = runFilter (filter, Signal (101, 0.25f), 20000.0f, c.resonance);
        EXPECT_GT (signal.back(), c.low) << c.resonance;
        EXPECT_LT (signal.back(), c.high) << c.resonance;
    }
}
