/*
 * Checks a filter with an optional saturator, first the saturation curve by itself, then its
 * effect on the filter's band state, then the gains of the four types without it. The bound in the
 * band test comes from the curve's table, so a change to the curve affects both.
 */
#include "engine/filters/PYX1VASFilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

using namespace pyx::test;

TEST (PYX1VASFilter, SaturatorIsLinearToAnEighthThenBendsAndDropsPastOne)
{
    // The inputs 1.0 and 1.0001 sit on either side of a jump, where the output falls from 0.67019
    // to 0.5625. The largest output in the table is therefore at an input of 1, not beyond it.
    const struct { float in, out; } cases[] = {
        { 0.0f, 0.0f },      { 0.1f, 0.1f },       { 0.125f, 0.125f },
        { 0.5f, 0.4625f },   { 1.0f, 0.67019f },   { 1.0001f, 0.5625f },  { 3.0f, 0.5625f },
        { -0.1f, -0.1f },    { -1.0f, -0.67019f }, { -2.0f, -0.5625f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (PYX1VASFilter::saturate (c.in), c.out, 1.0e-5f) << c.in;
}

namespace
{
// The largest |band| after any sample while a loud square rings the filter
// at its cutoff.
float highestBand (bool saturated)
{
    PYX1VASFilter filter (2, saturated);
    const float cutoff = 500.0f, resonance = 40.0f;
    prepareFilterAt (filter, 48000.0f, cutoff, resonance);
    auto signal = square (cutoff, 48000.0f, 4800);
    float highest = 0.0f;
    for (auto& x : signal)
    {
        // Runs one sample per call so that the band state can be read after each; a single call
        // for the block would show its last value alone.
        filter.process (&x, &cutoff, &resonance, 1);
        highest = std::max (highest, std::abs (filter.band.left()));
    }
    return highest;
}
} // namespace

TEST (PYX1VASFilter, SaturatedBandNeverExceedsTheTopOfTheCurve)
{
    // The unsaturated run must pass 1.0 to prove the square is loud enough; otherwise the bound on
    // the saturated run would show nothing.
    EXPECT_GT (highestBand (false), 1.0f);
    EXPECT_LE (highestBand (true), 0.67020f);
}

TEST (PYX1VASFilter, TypesGiveLowHighBandAndNotchResponses)
{
    struct Range
    {
        float low, high;
    };
    const struct
    {
        int type;
        Range at100Hz, at1kHz, at10kHz;
    } cases[] = {
        { 0, { 0.9f, 1.1f }, { 0.9f, 1.1f },  { 0.0f, 0.02f } },
        { 1, { 0.0f, 0.02f }, { 0.9f, 1.15f }, { 0.9f, 1.15f } },
        { 2, { 0.0f, 0.12f }, { 0.9f, 1.1f },  { 0.0f, 0.12f } },
        { 3, { 0.9f, 1.1f }, { 0.0f, 0.05f },  { 0.9f, 1.15f } },
    };

    constexpr float rate = 48000.0f, cutoff = 1000.0f, resonance = 0.25f;
    for (const auto& c : cases)
    {
        PYX1VASFilter filter (c.type, false);
        const std::pair<float, Range> points[] = { { 100.0f, c.at100Hz }, { 1000.0f, c.at1kHz }, { 10000.0f, c.at10kHz } };
        for (const auto& [frequency, range] : points)
        {
            const float gain = sineGain (filter, rate, frequency, cutoff, resonance);
            EXPECT_GE (gain, range.low) << filter.name << " at " << frequency << " Hz";
            EXPECT_LE (gain, range.high) << filter.name << " at " << frequency << " Hz";
        }
    }
}
