/*
 * Checks the analog-style filter models on their step, sine, impulse and silence responses and on
 * how the diode ladder moves its resonance. Each test prepares a filter and feeds it through
 * runFilter(), which takes the signal, cutoff and resonance. State carries over between calls on
 * one filter, and some tests rely on that to look at it partway through a signal.
 */
#include "engine/filters/DiodeFontanaFilter.h"
#include "engine/filters/MS20Filter.h"
#include "engine/filters/MoogMystranFilter.h"
#include "engine/filters/SallenKeyFilter.h"
#include "engine/filters/TPTLP1Filter.h"
#include "engine/filters/TPTLP2Filter.h"

#include "support/FilterTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace pyx::test;

TEST (AnalogFiltersTest, OnePoleAtAQuarterOfTheRateSettlesAStepToOne)
{
    TPTLP1Filter filter;
    prepareFilter (filter, 48000.0);
    const auto out = runFilter (filter, Signal (256, 1.0f), 12000.0f, 1.0f);
    EXPECT_NEAR (filter.G, 0.5f, 1.0e-6f);
    EXPECT_NEAR (out.back(), 1.0f, 1.0e-6f);
}

// Steady-state gain of a sine through a fresh filter.
float gainAt (SynthFilter& filter, double frequency, float cutoff, float resonance, double sampleRate = 48000.0)
{
    prepareFilter (filter, sampleRate);
    // Half a second, 24000 samples at 48 kHz. The level is measured from the midpoint on, after
    // the onset has died away, and a sine's RMS times the square root of 2 is its amplitude.
    const int n = (int) sampleRate / 2;
    const auto out = runFilter (filter, sine (frequency, sampleRate, n), cutoff, resonance);
    return rms (out, (size_t) n / 2) * std::sqrt (2.0f);
}

TEST (AnalogFiltersTest, TwoPoleLowPassAtButterworthDampingHasItsResponse)
{
    TPTLP2Filter filter (0, false);
    EXPECT_NEAR (gainAt (filter, 100.0, 1000.0f, 0.7071f), 1.0f, 0.01f);
    EXPECT_NEAR (gainAt (filter, 1000.0, 1000.0f, 0.7071f), 0.7071f, 0.01f);
    // Two poles fall by a factor of 100 per decade, so ten times the cutoff should give about
    // 0.01.
    EXPECT_LT (gainAt (filter, 10000.0, 1000.0f, 0.7071f), 0.011f);
}

TEST (AnalogFiltersTest, SaturatedTwoPoleKeepsItsStatesWithinOne)
{
    for (const int mode : { 0, 1, 2 })
    {
        TPTLP2Filter filter (mode, true);
        prepareFilter (filter, 48000.0);
        const auto input = square (55.0, 48000.0, 4800);
        for (size_t i = 0; i < input.size(); ++i)
        {
            // Feeding one sample per call lets both values be checked after every sample; a longer
            // run would show them only at its end.
            runFilter (filter, { input[i] }, 200.0f, 40.0f, 1);
            ASSERT_LE (std::abs (filter.s1.left()), 1.0f) << "mode " << mode << ", sample " << i;
            ASSERT_LE (std::abs (filter.s2.left()), 1.0f) << "mode " << mode << ", sample " << i;
        }
    }
}

TEST (AnalogFiltersTest, LadderIsSilentForSilence)
{
    for (const int mode : { 0, 1, 2 })
    {
        MoogMystranFilter filter (mode);
        prepareFilter (filter, 48000.0);
        // The comparison is exact: even at resonance 40 the ladder may not add an offset or noise
        // of its own.
        EXPECT_EQ (peak (runFilter (filter, Signal (512, 0.0f), 1000.0f, 40.0f)), 0.0f) << "mode " << mode;
    }
}

// These models filter the previous sample's input: the first output after a
// reset is zero and an impulse arrives one sample late.
TEST (AnalogFiltersTest, OneSampleLateModelsAnswerAnImpulseOnTheSecondSample)
{
    std::unique_ptr<SynthFilter> models[] = {
        std::make_unique<MS20Filter>(),
        std::make_unique<SallenKeyFilter> (0),
        std::make_unique<SallenKeyFilter> (1),
        std::make_unique<SallenKeyFilter> (2),
    };
    for (auto& model : models)
    {
        prepareFilter (*model, 48000.0);
        const auto out = runFilter (*model, impulse (8), 2000.0f, 4.0f);
        EXPECT_EQ (out[0], 0.0f) << model->name;
        EXPECT_NE (out[1], 0.0f) << model->name;
    }
}

TEST (AnalogFiltersTest, DiodeLadderJumpsToItsResonanceAfterAResetAndGlidesLater)
{
    DiodeFontanaFilter filter;
    prepareFilter (filter, 44100.0);

    runFilter (filter, whiteNoise (64), 1000.0f, 40.0f);
    EXPECT_FLOAT_EQ (filter.k.current(), 7.5f);
    EXPECT_FALSE (filter.k.isGliding());

    // A later change glides linearly over floor (44100 * 0.05) = 2205 samples.
    const float target = (0.25f - 0.025f) * 7.0f / 39.975f + 0.5f;
    // The target is 0.225 * 7 / 39.975 + 0.5 = 0.5394. After 64 of 2205 samples the glide has
    // covered 2.9 % of the way from 7.5, which puts it at about 7.298.
    runFilter (filter, whiteNoise (64), 1000.0f, 0.25f);
    EXPECT_NEAR (filter.k.current(), 7.5f + (target - 7.5f) * 64.0f / 2205.0f, 1.0e-4f);

    // 64 + 2140 = 2204 samples, one short of the full glide, so the single sample that follows has
    // to finish it and land exactly on the target.
    runFilter (filter, whiteNoise (2205 - 64 - 1), 1000.0f, 0.25f);
    EXPECT_TRUE (filter.k.isGliding());
    runFilter (filter, whiteNoise (1), 1000.0f, 0.25f);
    EXPECT_FALSE (filter.k.isGliding());
    EXPECT_EQ (filter.k.current(), target);

    // Only the reset arms the jump.
    filter.reset();
    runFilter (filter, whiteNoise (64), 1000.0f, 40.0f);
    EXPECT_FLOAT_EQ (filter.k.current(), 7.5f);
}
} // namespace
