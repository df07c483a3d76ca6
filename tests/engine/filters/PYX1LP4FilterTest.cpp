/*
 * Measures a low-pass filter through the shared response helpers: sine gains around the cutoff,
 * the tail left by a constant input and the decay after an impulse. Cutoff and resonance are given
 * both at preparation and when a signal is run.
 */
#include "engine/filters/PYX1LP4Filter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pyx::test;

TEST (PYX1LP4Filter, BlocksAConstantInput)
{
    for (float resonance : { 0.25f, 10.0f, 40.0f })
    {
        PYX1LP4Filter filter;
        prepareFilterAt (filter, 48000.0f, 1000.0f, resonance);
        const auto signal = runFilter (filter, Signal (96000, 0.5f), 1000.0f, resonance);
        EXPECT_LT (peakFrom (signal, signal.size() - 1000), 1.0e-3f) << resonance;
    }
}

TEST (PYX1LP4Filter, PassesLowFrequenciesAndFallsSteeplyAboveTheCutoff)
{
    PYX1LP4Filter filter;
    constexpr float rate = 48000.0f, cutoff = 1000.0f, resonance = 0.25f, level = 0.1f;
    EXPECT_NEAR (sineGain (filter, rate, 100.0f, cutoff, resonance, level), 1.0f, 0.2f);
    // Two octaves up, a four-pole slope leaves about 1/4^4 = 0.0039, just under the limit, while
    // three poles would leave about 1/64 = 0.016 and fail.
    EXPECT_LT (sineGain (filter, rate, 4000.0f, cutoff, resonance, level), 0.005f);
    EXPECT_LT (sineGain (filter, rate, 10000.0f, cutoff, resonance, level), 0.0005f);
}

TEST (PYX1LP4Filter, FullResonancePeaksAtTheCutoff)
{
    PYX1LP4Filter filter;
    constexpr float rate = 48000.0f, cutoff = 1000.0f, resonance = 40.0f, level = 0.1f;
    const float atCutoff = sineGain (filter, rate, cutoff, cutoff, resonance, level);
    EXPECT_GT (atCutoff, 4.0f * sineGain (filter, rate, cutoff / 2.0f, cutoff, resonance, level));
    EXPECT_GT (atCutoff, 4.0f * sineGain (filter, rate, cutoff * 2.0f, cutoff, resonance, level));
}

TEST (PYX1LP4Filter, StaysStableAtFullResonanceWhenTheCutoffPassesItsSafeRatio)
{
    for (float rate : { 22050.0f, 32000.0f, 40000.0f, 44100.0f })
    {
        PYX1LP4Filter filter;
        // At 22050 Hz the 20 kHz cutoff lies above half the rate, 11025 Hz. The response must
        // still have died away from sample 10000 on.
        prepareFilterAt (filter, rate, 20000.0f, 40.0f);
        const auto response = runFilter (filter, impulse (20000), 20000.0f, 40.0f);
        EXPECT_LT (peakFrom (response, 10000), 1.0e-3f) << rate;
    }
}
