/*
 * Checks a bank of formant bands that moves from one vowel to another as the cutoff rises. Two
 * tests read the band settings directly after preparation; the others measure sine gains to see
 * which frequencies pass and how resonance changes the width of the bands.
 */
#include "engine/filters/PYX1FormantFilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

using namespace pyx::test;

// Compared for exact equality, so even a reordering of the arithmetic in qualityFactor may fail
// here.
TEST (PYX1FormantFilter, QualityRuleReproducesTheStoredVowelAFactors)
{
    const float frequencies[] = { 600.0f, 1040.0f, 2250.0f, 2450.0f, 2750.0f };
    const float bandwidths[] = { 60.0f, 70.0f, 110.0f, 120.0f, 130.0f };
    PYX1FormantFilter filter (0);
    for (int k = 0; k < PYX1FormantFilter::numFormants; ++k)
        EXPECT_EQ (PYX1FormantFilter::qualityFactor (frequencies[k], bandwidths[k]), filter.qA[k]) << k;
}

// The second vowel's weight is cutoff / 20000. At 20 Hz it is 0.001, which puts the first band at
// 600 * 0.999 + 250 * 0.001 = 599.65 Hz; at 20000 Hz it is 1, so exact equality can be asked for.
TEST (PYX1FormantFilter, MorphsFromVowelAAtTheLowestCutoffToTheSecondVowelAtTheHighest)
{
    const float vowelA[] = { 600.0f, 1040.0f, 2250.0f, 2450.0f, 2750.0f };
    const float vowelI[] = { 250.0f, 1750.0f, 2600.0f, 3050.0f, 3340.0f };
    const float vowelIWidths[] = { 60.0f, 90.0f, 100.0f, 120.0f, 120.0f };

    PYX1FormantFilter filter (1);
    prepareFilterAt (filter, 48000.0f, 20.0f, 1.0f);
    for (int k = 0; k < PYX1FormantFilter::numFormants; ++k)
        EXPECT_FLOAT_EQ (filter.band (k).frequency, vowelA[k] * 0.999f + vowelI[k] * 0.001f) << k;

    prepareFilterAt (filter, 48000.0f, 20000.0f, 1.0f);
    for (int k = 0; k < PYX1FormantFilter::numFormants; ++k)
    {
        EXPECT_EQ (filter.band (k).frequency, vowelI[k]) << k;
        EXPECT_EQ (filter.band (k).quality, PYX1FormantFilter::qualityFactor (vowelI[k], vowelIWidths[k])) << k;
    }
}

TEST (PYX1FormantFilter, PassesTheFormantsOfTheVowelItIsOn)
{
    PYX1FormantFilter filter (1);   // "a" to "i": first formant 600 Hz to 250 Hz
    constexpr float rate = 48000.0f;
    EXPECT_GT (sineGain (filter, rate, 600.0f, 20.0f, 1.0f), 0.8f);
    EXPECT_LT (sineGain (filter, rate, 600.0f, 20000.0f, 1.0f), 0.3f);
    EXPECT_GT (sineGain (filter, rate, 250.0f, 20000.0f, 1.0f), 0.8f);
    EXPECT_LT (sineGain (filter, rate, 250.0f, 20.0f, 1.0f), 0.3f);
}

TEST (PYX1FormantFilter, HigherResonanceNarrowsTheBands)
{
    PYX1FormantFilter filter (0);
    constexpr float rate = 48000.0f, detuned = 640.0f;   // beside the 600 Hz formant of "a"
    // The cutoff of 20 Hz holds the bands next to "a" in both measurements, so only the resonance
    // differs.
    const float wide = sineGain (filter, rate, detuned, 20.0f, 0.025f);
    const float narrow = sineGain (filter, rate, detuned, 20.0f, 40.0f);
    EXPECT_LT (narrow, 0.6f * wide);
    // The centre itself stays at about unity either way.
    EXPECT_NEAR (sineGain (filter, rate, 599.8f, 20.0f, 40.0f), 1.0f, 0.15f);
}
