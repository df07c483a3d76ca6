/*
 * Checks a filter whose type chooses a set of resonant bands and whose cutoff slides their
 * centres. Centres are read back from the band gains, confirmed by sine measurements, and tested
 * where one would lie above half the sample rate.
 */
#include "engine/filters/VocalPhilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace pyx::test;

namespace
{
// The band centre that a prewarped gain stands for.
float centreFromGain (float g, float sampleRate)
{
    // Inverts g = tan (pi * f / rate). A gain of 1 gives atan = pi/4, a quarter of the sample
    // rate.
    return std::atan (g) * sampleRate / SynthFilter::pi;
}

constexpr float midCutoff = 632.45532f;   // halfway up the 20..20000 Hz log scale
} // namespace

TEST (VocalPhilter, BandCentresMoveLogarithmicallyFromTheirLowToTheirHighEnds)
{
    // Halfway along a log scale a centre sits at the geometric mean of its two ends. Bands may
    // move against the cutoff: the second band of type 0 falls from 7430 Hz to 77.2 Hz.
    const struct
    {
        int type;
        float cutoff;
        std::vector<float> centres;
    } cases[] = {
        { 0, 20.0f,     { 95.0f, 7430.0f } },
        { 0, 20000.0f,  { 7050.0f, 77.2f } },
        { 0, midCutoff, { std::sqrt (95.0f * 7050.0f), std::sqrt (7430.0f * 77.2f) } },   // about 818 and 757
        { 1, 20.0f,     { 196.0f, 428.0f, 1410.0f } },
        { 6, 20000.0f,  { 53.7f, 9140.0f, 26.0f } },
        { 6, midCutoff, { std::sqrt (584.0f * 53.7f), std::sqrt (615.0f * 9140.0f), std::sqrt (19900.0f * 26.0f) } },
    };

    // Half of this rate, 48 kHz, is far above the highest centre in the table, so no band is held
    // down.
    constexpr float rate = 96000.0f;
    for (const auto& c : cases)
    {
        VocalPhilter filter (c.type);
        prepareFilterAt (filter, rate, c.cutoff, 2.0f);
        ASSERT_EQ (filter.numBands, (int) c.centres.size());
        for (int i = 0; i < filter.numBands; ++i)
            EXPECT_NEAR (centreFromGain (filter.g[i], rate), c.centres[(size_t) i], c.centres[(size_t) i] * 1.0e-3f)
                << filter.name << " at " << c.cutoff << " Hz, band " << i;
    }
}

TEST (VocalPhilter, EachBandPeaksAtItsCentreWithTheResonanceAsGain)
{
    VocalPhilter filter (0);
    constexpr float rate = 48000.0f, resonance = 10.0f;
    EXPECT_NEAR (sineGain (filter, rate, 95.0f, 20.0f, resonance), resonance, 0.5f);
    EXPECT_NEAR (sineGain (filter, rate, 7430.0f, 20.0f, resonance), resonance, 0.5f);
    EXPECT_LT (sineGain (filter, rate, 600.0f, 20.0f, resonance), 1.0f);
}

TEST (VocalPhilter, HoldsABandThatWouldPassHalfTheSampleRateJustBelowIt)
{
    VocalPhilter filter (6);   // top band at 19900 Hz for the lowest cutoff
    constexpr float rate = 32000.0f;
    prepareFilterAt (filter, rate, 20.0f, 2.0f);
    // Unlimited, 19900 Hz at this rate is an angle of about 1.95, past pi/2, where the tangent
    // turns negative.
    EXPECT_GT (filter.g[2], 0.0f);
    EXPECT_NEAR (centreFromGain (filter.g[2], rate), SynthFilter::maxNormalisedCutoff * rate, 1.0f);
}
