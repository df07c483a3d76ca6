/*
 * Checks the sync rate table in three stages: the note lengths themselves, the rate in hertz they
 * give at a tempo and meter, and the phase they give at a song position. The length test works out
 * each expected value from its index, while the rate and phase tests use literal cases.
 */
#include "core/parameters/sections/SyncRateValues.h"

#include <gtest/gtest.h>

namespace
{
double wholeNotes (int index)
{
    // Cast before dividing, so that 1/4 gives 0.25 and not an integer 0.
    const auto value = getSyncRateValue (index);
    return (double) value.numerator / (double) value.denominator;
}
} // namespace

TEST (SyncRateValues, EachLengthIsDottedPlainAndTripletHalvingFromSixteenBars)
{
    for (int k = 0; k < numSyncRates / 3; ++k)
    {
        // k = 0 gives 16, k = 4 gives 1 and k = 12 gives 1/256.
        const auto plain = 16.0 / (double) (1 << k);
        EXPECT_DOUBLE_EQ (wholeNotes (3 * k), 1.5 * plain) << getSyncRateNames()[(size_t) (3 * k)];
        EXPECT_DOUBLE_EQ (wholeNotes (3 * k + 1), plain) << getSyncRateNames()[(size_t) (3 * k + 1)];
        EXPECT_DOUBLE_EQ (wholeNotes (3 * k + 2), plain * 2.0 / 3.0) << getSyncRateNames()[(size_t) (3 * k + 2)];
    }
}

TEST (SyncRateValues, AnIndexOutsideTheTableIsAQuarterNote)
{
    for (int index : { -1, numSyncRates, 1000 })
    {
        EXPECT_EQ (getSyncRateValue (index).numerator, 1) << index;
        EXPECT_EQ (getSyncRateValue (index).denominator, 4) << index;
    }
}

TEST (SyncRateValues, RatesFollowTempoAndMeter)
{
    struct Case { int index; double bpm; int denominator; double hz; const char* what; };
    // Index 0 lasts 24 whole notes, which are 96 quarter beats; at two beats a second that takes
    // 48 seconds.
    const Case cases[] = {
        { 19, 120.0, 4, 2.0, "1/4 in 4/4 is one beat" },
        { 19, 120.0, 8, 1.0, "1/4 in 6/8 is two beats" },
        { 13, 120.0, 4, 0.5, "1/1" },
        { 0, 120.0, 4, 1.0 / 48.0, "16/1d" },
        { 38, 120.0, 4, 192.0, "1/256t" },
        { 19, 5.0, 4, 10.0 / 60.0, "below 10 bpm counts as 10" },
        { 19, 0.0, 4, 10.0 / 60.0, "no tempo counts as 10 bpm" },
        { 19, 120.0, 0, 8.0, "a denominator of 0 counts as 1" },
        { 99, 120.0, 4, 2.0, "out of the table: 1/4" },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (getSyncedRateHz (c.index, c.bpm, c.denominator), c.hz, c.hz * 1e-6) << c.what;
}

TEST (SyncRateValues, HostPhaseIsThePositionInTheCycleAlsoBeforeTheSongStart)
{
    // One beat per cycle, so 2.5 beats are two full cycles and a half.
    EXPECT_FLOAT_EQ (getSyncedHostPhase (2.5, 19, 4), 0.5f);
    EXPECT_FLOAT_EQ (getSyncedHostPhase (2.5, 19, 8), 0.25f);   // two beats per cycle
    EXPECT_FLOAT_EQ (getSyncedHostPhase (-0.25, 19, 4), 0.75f); // count-in before bar 1
    EXPECT_FLOAT_EQ (getSyncedHostPhase (6.0, 13, 4), 0.5f);    // whole note: four beats
}
