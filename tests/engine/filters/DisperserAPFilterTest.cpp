/*
 * Checks the disperser's all-pass cascade when its process() is called directly, without a
 * separate coefficient update. PreparedDisperser sets rate and section count, resets the filter
 * and marks the coefficients dirty; its run() then feeds blocks of up to 256 samples. The tests
 * look at the coefficients, the energy and the per-section histories.
 */
#include "engine/filters/DisperserAPFilter.h"

#include "support/FilterTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace pyx::test;

// Prepared as the disperser effect prepares it: rate, reset and a dirty
// flag, after which process keeps the coefficients up to date itself.
struct PreparedDisperser
{
    explicit PreparedDisperser (int poles)
    {
        filter.sampleRate = 48000.0f;
        filter.numPoles = poles;
        filter.reset();
        filter.coefficientsDirty = true;
    }

    // The signal is taken by value, filtered in place and returned, so the caller's copy stays
    // usable for a second filter.
    Signal run (Signal samples, float cutoff, float resonance)
    {
        const Signal cutoffs (samples.size(), cutoff), resonances (samples.size(), resonance);
        for (size_t start = 0; start < samples.size(); start += 256)
        {
            const int n = (int) std::min<size_t> (256, samples.size() - start);
            filter.process (samples.data() + start, cutoffs.data() + start, resonances.data() + start, n);
        }
        return samples;
    }

    DisperserAPFilter filter;
};

bool allZero (const StereoLanes* values, int count)
{
    return std::all_of (values, values + count, [] (StereoLanes v) { return v.left() == 0.0f && v.right() == 0.0f; });
}

TEST (DisperserAPFilterTest, ProcessSetsItsOwnCoefficients)
{
    PreparedDisperser d (40);
    EXPECT_EQ (d.filter.name, "Allpass 40 Poles");

    d.run (Signal (64, 0.0f), 1000.0f, 0.025f);
    // w is 0.06545, giving a coefficient of 0.93455 / 1.06545 = 0.8771.
    const float w = 1000.0f * 3.1415927f / 48000.0f;
    EXPECT_FLOAT_EQ (d.filter.coefficient, (1.0f - w) / (1.0f + w));
    EXPECT_EQ (d.filter.feedback, 0.0f);

    // Only the resonance changes and no dirty flag is raised by hand, so process() has to notice
    // the new value itself.
    d.run (Signal (64, 0.0f), 1000.0f, 40.0f);
    EXPECT_FLOAT_EQ (d.filter.feedback, -0.9999f);
}

// Without feedback the cascade passes every frequency at unit gain, so an
// impulse keeps its energy.
TEST (DisperserAPFilterTest, WithoutFeedbackKeepsTheEnergyOfAnImpulse)
{
    for (const int poles : { 1, 6, 40, 80 })
    {
        PreparedDisperser d (poles);
        // Resonance 0.025 is the setting that gives zero feedback. One second of output leaves
        // room for the long tail of 80 sections.
        const auto out = d.run (impulse (48000), 1000.0f, 0.025f);
        double energy = 0.0;
        for (const auto v : out)
            energy += (double) v * v;
        EXPECT_NEAR (energy, 1.0, 1.0e-3) << poles << " poles";
    }
}

TEST (DisperserAPFilterTest, UsesExactlyTheSectionsInUseAndResetClearsAll)
{
    PreparedDisperser d (6);
    d.run (whiteNoise (256), 1000.0f, 20.0f);
    EXPECT_FALSE (allZero (d.filter.outputHistory, 6));
    EXPECT_TRUE (allZero (d.filter.inputHistory + 6, DisperserAPFilter::maxPoles - 6));
    EXPECT_TRUE (allZero (d.filter.outputHistory + 6, DisperserAPFilter::maxPoles - 6));

    // The section count grows without a reset, and every section up to the last must then take
    // part.
    d.filter.numPoles = 80;
    d.run (whiteNoise (256), 1000.0f, 20.0f);
    EXPECT_TRUE (std::none_of (std::begin (d.filter.outputHistory), std::end (d.filter.outputHistory),
                               [] (StereoLanes v) { return v.left() == 0.0f; }));

    // The count goes back to 6 before the reset, so a reset that cleared only the sections in use
    // would leave 74 of them filled and fail.
    d.filter.numPoles = 6;
    d.filter.reset();
    EXPECT_TRUE (allZero (d.filter.inputHistory, DisperserAPFilter::maxPoles));
    EXPECT_TRUE (allZero (d.filter.outputHistory, DisperserAPFilter::maxPoles));
    EXPECT_EQ (d.filter.updateCountdown, 0);
}

TEST (DisperserAPFilterTest, SectionCountOutsideTheHistoriesIsHeldAtTheirEnds)
{
    const struct
    {
        int poles, heldAt;
    } cases[] = { { 0, 1 }, { -3, 1 }, { 81, 80 }, { 1000, 80 } };

    const auto input = whiteNoise (512);
    for (const auto& c : cases)
    {
        PreparedDisperser outside (c.poles), held (c.heldAt);
        // Both filters start fresh and get the same input, so a held count must match its limit
        // exactly: 0 behaves as 1, and 1000 as 80.
        EXPECT_EQ (outside.run (input, 1000.0f, 20.0f), held.run (input, 1000.0f, 20.0f)) << c.poles;
    }
}
} // namespace
