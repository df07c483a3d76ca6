/*
 * Checks a comb filter that adds a delayed copy of the input to the input itself. The first test
 * reads the delay computed from rate and cutoff; the others send an impulse through and look at
 * where the echoes land, how a fractional delay is shared out, and how feedback repeats them.
 */
#include "engine/filters/PYX1CombFilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

using namespace pyx::test;

// The delay is 4 * rate / cutoff: 4 * 44100 / 20000 = 8.82 samples. From 50 Hz down it stops
// growing, at 3840 samples for 48 kHz. At 192 kHz that limit would be 15360, more than the ring
// holds, so maxDelay applies.
TEST (PYX1CombFilter, DelayIsFourSamplePeriodsOfTheCutoff)
{
    const struct { float rate, cutoff; double delay; } cases[] = {
        { 44100.0f, 20000.0f, 8.82 },
        { 48000.0f, 1000.0f, 192.0 },
        { 48000.0f, 50.0f, 3840.0 },
        { 48000.0f, 20.0f, 3840.0 },   // half the cutoff stops at 25 Hz
        { 96000.0f, 20.0f, 7680.0 },
        { 192000.0f, 20.0f, PYX1CombFilter::maxDelay },   // the ring's length, not a wrapped position
    };
    for (const auto& c : cases)
    {
        PYX1CombFilter filter;
        prepareFilterAt (filter, c.rate, c.cutoff, 1.0f);
        EXPECT_NEAR (filter.delay, c.delay, c.delay * 1.0e-6) << c.cutoff << " Hz at " << c.rate;
    }
}

TEST (PYX1CombFilter, ImpulsePassesAtOnceAndAgainAfterTheDelaySpreadOverTwoSamples)
{
    PYX1CombFilter filter;   // no feedback at resonance 0.025
    prepareFilterAt (filter, 44100.0f, 20000.0f, 0.025f);
    const auto response = runFilter (filter, impulse (32), 20000.0f, 0.025f);

    for (size_t i = 0; i < response.size(); ++i)
    {
        // A delay of 8.82 puts 0.18 of the echo on sample 8 and 0.82 on sample 9.
        const float expected = i == 0 ? 1.0f : i == 8 ? 0.18f : i == 9 ? 0.82f : 0.0f;
        EXPECT_NEAR (response[i], expected, 1.0e-3f) << "sample " << i;
    }
}

TEST (PYX1CombFilter, WholeSampleDelaysEchoOnOneSampleAndNeverWrapRoundTheRing)
{
    const struct { float rate; int delay; } cases[] = { { 48000.0f, 3840 }, { 192000.0f, 8191 } };
    for (const auto& c : cases)
    {
        PYX1CombFilter filter;
        prepareFilterAt (filter, c.rate, 20.0f, 0.025f);
        auto response = runFilter (filter, impulse (c.delay + 8), 20.0f, 0.025f);
        EXPECT_NEAR (response[(size_t) c.delay], 1.0f, 1.0e-3f) << c.rate;
        // With the expected echo erased and the direct sample 0 skipped, whatever is left would be
        // an echo in the wrong place.
        response[(size_t) c.delay] = 0.0f;
        EXPECT_LT (peakFrom (response, 1), 1.0e-3f) << c.rate;
    }
}

TEST (PYX1CombFilter, FeedbackRepeatsTheEchoDampedAndBounded)
{
    PYX1CombFilter filter;
    prepareFilterAt (filter, 48000.0f, 1000.0f, 40.0f);   // delay 192, feedback about 0.5
    const auto response = runFilter (filter, impulse (1000), 1000.0f, 40.0f);
    // The windows surround the echoes expected at samples 192 and 384.
    const float first = peak (Signal (response.begin() + 150, response.begin() + 250));
    const float second = peak (Signal (response.begin() + 340, response.begin() + 440));
    EXPECT_GT (first, 0.5f);
    EXPECT_GT (second, 0.1f);
    EXPECT_LT (second, 0.5f * first);
}
