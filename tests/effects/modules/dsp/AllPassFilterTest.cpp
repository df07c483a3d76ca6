#include "effects/modules/dsp/AllPassFilter.h"

#include <gtest/gtest.h>

TEST (AllPassFilter, ASmallerSizeKeepsTheRingButClearsAndRewindsIt)
{
    AllPassFilter filter;
    filter.setSize (8);
    filter.delayedGain = 0.5f;
    filter.setDelay (3);
    for (int i = 0; i < 5; ++i)
        filter.processSample (1.0f);

    filter.setSize (4);
    EXPECT_EQ (filter.capacity(), 8);
    EXPECT_EQ (filter.writeIndex, 0);
    EXPECT_EQ (filter.delayedGain, 1.0f);
    EXPECT_EQ (filter.delaySamples, 3) << "the delay is the owner's";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (filter.processSample (0.0f), 0.0f) << "the whole ring was silenced";
}

TEST (AllPassFilter, PlainTickAnchors)
{
    // Gain 0 is a pure delay weighted by the delayed gain; delay 0 reads the
    // slot written a whole ring earlier.
    AllPassFilter delay;
    delay.setSize (4);
    delay.delayedGain = 0.5f;
    delay.setDelay (0);
    const float expected[] = { 0, 0, 0, 0, 0.5f, 1.0f };
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (delay.processSample ((float) i + 1.0f), expected[i]) << i;

    // Gain 1 with weight 1 passes the input unchanged while filling the ring.
    AllPassFilter unity;
    unity.setSize (4);
    unity.gain = 1.0f;
    unity.setDelay (2);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ (unity.processSample ((float) i), (float) i);

    // Before its first size a filter outputs silence and leaves a block alone.
    AllPassFilter unsized;
    EXPECT_EQ (unsized.processSample (1.0f), 0.0f);
    float block[] = { 1.0f, 2.0f };
    unsized.processBlock (block, 2);
    EXPECT_EQ (block[1], 2.0f);
}

TEST (AllPassFilter, AnAllPassKeepsTheImpulseEnergy)
{
    AllPassFilter filter;
    filter.setSize (64);
    filter.gain = 0.7f;
    filter.setDelay (13);

    auto energy = 0.0;
    for (int i = 0; i < 20000; ++i)
    {
        const auto y = filter.processSample (i == 0 ? 1.0f : 0.0f);
        energy += (double) y * y;
    }
    EXPECT_NEAR (energy, 1.0, 1.0e-4);
}

TEST (ModulatedAllPassFilter, ReadPointAnchors)
{
    // With gain 0 the output is the interpolated read itself. Slot k of the
    // ring holds k + 1.
    struct Case
    {
        int delay;
        int depth;
        float m;
        float expected;
    };
    const Case cases[] = {
        { 2, 0, 0.0f, 8.0f },          // m = 0 reads D + 1 behind the write position
        { 2, 2, 0.25f, 8.5f },         // f = 0.5: weights 0.375, 0.75, -0.125 over a line
        { 4, 10, 0.2f, 8.0f },         // depth x m = 2 samples nearer
    };

    for (const auto& c : cases)
    {
        ModulatedAllPassFilter filter;
        filter.setSize (32);
        filter.setDelay (c.delay);
        filter.modulationDepth = c.depth;
        for (int i = 1; i <= 10; ++i)
            filter.processSampleModulated ((float) i, 0.0f);

        EXPECT_FLOAT_EQ (filter.processSampleModulated (11.0f, c.m), c.expected) << c.delay << " " << c.m;
    }

    ModulatedAllPassFilter curve;
    curve.setSize (8);
    curve.modulationDepth = 1;
    const float ring[] = { 0, 0, 0, 0, 0, 0, 4, 1 }; // written at slots 6 and 7
    for (auto v : ring)
        curve.processSampleModulated (v, 0.0f);
    // Write index 0, D 0, m 0.5: p = 0.5, i = 0, reads slots 0, 7 and 6.
    EXPECT_FLOAT_EQ (curve.processSampleModulated (0.0f, 0.5f), 0.375f * 0.0f + 0.75f * 1.0f - 0.125f * 4.0f);
}
