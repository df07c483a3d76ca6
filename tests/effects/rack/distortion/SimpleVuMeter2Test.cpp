/*
 * Drives the meter with known samples and checks what it publishes. Samples go in singly or as
 * blocks, updateReadouts then refreshes levelDb, and the over flag is read straight after a sample
 * without that call.
 */
#include "effects/rack/distortion/SimpleVuMeter2.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

TEST (SimpleVuMeter2, AFullScaleSineReadsJustBelowZeroDecibelsAndSilenceFallsAway)
{
    SimpleVuMeter2 meter;
    meter.prepare (44100.0);

    // One second of tone, 1000 whole cycles, lets the reading settle.
    for (int i = 0; i < 44100; ++i)
        meter.processSample ((float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 44100.0));

    meter.updateReadouts();
    EXPECT_LE (meter.levelDb.load(), 0.0f);
    EXPECT_GE (meter.levelDb.load(), -1.5f);
    EXPECT_FALSE (meter.over.load());

    for (int i = 0; i < 800; ++i) // 18 ms
        meter.processSample (0.0f);

    meter.updateReadouts();
    EXPECT_LT (meter.levelDb.load(), -35.0f);

    meter.processSample (1.5f);
    EXPECT_TRUE (meter.over.load());
}

TEST (SimpleVuMeter2, IgnoresSamplesUntilPrepared)
{
    SimpleVuMeter2 meter;
    const float samples[] = { 0.5f, 2.0f, -0.7f };

    // The 2.0 would raise the over flag if an unprepared meter counted it.
    for (int block = 0; block < 100; ++block)
        meter.process (samples, 3);

    meter.updateReadouts();
    EXPECT_EQ (meter.levelDb.load(), -200.0f);
    EXPECT_FALSE (meter.over.load());
    EXPECT_FALSE (meter.isPrepared());
}
