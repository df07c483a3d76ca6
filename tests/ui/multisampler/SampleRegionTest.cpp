/*
 * Checks the arithmetic that keeps a sample's start, loop start and end in order, and the
 * conversion between frame positions and the 0..1 parameters. Edits return a new region, so a
 * single starting region serves many checks.
 */
#include "ui/multisampler/SampleRegion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Sets the fields directly, with no limiting, so the markers are exactly those a test asks for.
SampleRegion makeRegion (int length, int start, int loopStart, int end)
{
    SampleRegion region;
    region.length = length;
    region.start = start;
    region.loopStart = loopStart;
    region.end = end;
    return region;
}

void expectRegion (const SampleRegion& region, int start, int loopStart, int end, const char* what)
{
    EXPECT_EQ (region.start, start) << what;
    EXPECT_EQ (region.loopStart, loopStart) << what;
    EXPECT_EQ (region.end, end) << what;
}

TEST (SampleRegionTest, EditsKeepTheMarkersInOrder)
{
    const auto region = makeRegion (1000, 100, 400, 700);

    // At least one frame stays between the loop start and the end: with the end at 700 the
    // furthest start is 699, and an end asked for at 300 pulls the loop start to 300 and lands on
    // 301.
    expectRegion (region.withStart (800), 699, 699, 700, "a start beyond the end lands before it, the loop follows");
    expectRegion (region.withStart (50), 50, 400, 700, "a start before the loop leaves the loop");
    expectRegion (region.withLoopStart (20), 100, 100, 700, "the loop start stays after the start");
    expectRegion (region.withLoopStart (900), 100, 699, 700, "and before the end");
    expectRegion (region.withEnd (300), 100, 300, 301, "an end below the loop start takes it along");
    expectRegion (region.withEnd (40), 100, 100, 101, "an end stays after the start");
    expectRegion (region.withEnd (5000), 100, 400, 1000, "an end stays inside the sample");
    // The loop is 300 frames long, so in 1000 frames it can start no later than 700.
    expectRegion (region.withLoopPosition (900), 100, 700, 1000, "the loop moves whole, up to the sample's end");
    expectRegion (region.withLoopPosition (0), 100, 100, 400, "and down to the start");
    EXPECT_EQ (region.withLoopPosition (900).getLoopLength(), 300);
}

TEST (SampleRegionTest, LoopStartIsAShareOfTheWindow)
{
    // A sample of 100000 frames looping 40000..80000, played from its start
    // to its loop end: the loop starts halfway through the window.
    const auto region = SampleRegion::fromParameters (100000, 0.0f, 0.8f, 0.5f);
    expectRegion (region, 0, 40000, 80000, "from the parameters");
    EXPECT_FLOAT_EQ (region.getRelativeLoopStart(), 0.5f);

    const auto later = makeRegion (1000, 200, 500, 800);
    // (500 - 200) / (800 - 200) = 0.5, and the line below goes back the other way.
    EXPECT_FLOAT_EQ (later.getRelativeLoopStart(), 0.5f);
    EXPECT_EQ (SampleRegion::fromParameters (1000, 0.2f, 0.8f, 0.5f).loopStart, 500);
}

TEST (SampleRegionTest, AWindowOfNoWidthNeverDividesByZero)
{
    // Start and end coincide at 500, so the share would be 0 / 0; it is reported as 0. A loop
    // start asked for at 600 has no room and stays at 500.
    const auto closed = SampleRegion::fromParameters (1000, 0.5f, 0.5f, 0.7f);
    expectRegion (closed, 500, 500, 500, "closed");
    EXPECT_EQ (closed.getRelativeLoopStart(), 0.0f);
    EXPECT_FALSE (std::isnan (closed.withLoopStart (600).getRelativeLoopStart()));
    EXPECT_EQ (closed.withLoopStart (600).loopStart, 500);

    const auto reversed = SampleRegion::fromParameters (1000, 0.6f, 0.4f, 0.5f);
    // For a start beyond the end, only the order of the markers and a share of 0 are required, not
    // where they land.
    EXPECT_LE (reversed.start, reversed.end);
    EXPECT_EQ (reversed.getRelativeLoopStart(), 0.0f);
}
} // namespace
