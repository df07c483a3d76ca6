#include "effects/modules/dsp/AllPassFilter.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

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

// A block runs as its samples ticked one by one, for delays from none to the
// whole ring and blocks that wrap the ring several times over.
TEST (AllPassFilter, ABlockTicksAsItsSamplesOneByOne)
{
    for (const auto delay : { 0, 1, 3, 4, 5, 17, 31 })
    {
        AllPassFilter block, single;
        for (auto* filter : { &block, &single })
        {
            filter->setSize (32);
            filter->gain = 0.6f;
            filter->delayedGain = 0.9f;
            filter->setDelay (delay);
        }

        juce::Random random (delay);
        for (const auto length : { 1, 3, 7, 40, 100, 5 })
        {
            std::vector<float> x ((size_t) length);
            for (auto& v : x)
                v = random.nextFloat() - 0.5f;
            auto y = x;
            block.processBlock (y.data(), length);
            for (size_t i = 0; i < x.size(); ++i)
                ASSERT_EQ (y[i], single.processSample (x[i])) << "delay " << delay << ", length " << length << ", sample " << i;
        }
    }
}

// Filters of different rings, delays, depths and gains in a bank of lanes
// tick as each would alone, also after their settings change.
TEST (ModulatedAllPassFilter, ABankTicksAsItsFiltersAlone)
{
    using pyx::simd::Float4;
    std::array<ModulatedAllPassFilter, 4> banked, alone;
    const int sizes[] = { 16, 23, 16, 40 }, delays[] = { 3, 0, 15, 20 }, depths[] = { 2, 5, 0, 9 };
    const float gains[] = { 0.6f, -0.3f, 0.0f, 0.75f };
    std::array<ModulatedAllPassFilter*, 4> lanes;
    for (size_t l = 0; l < 4; ++l)
    {
        for (auto* filter : { &banked[l], &alone[l] })
        {
            filter->setSize (sizes[l]);
            filter->setDelay (delays[l]);
            filter->modulationDepth = depths[l];
            filter->gain = gains[l];
        }
        lanes[l] = &banked[l];
    }

    ModulatedAllPassFilter::Bank<Float4> bank (lanes.data());
    juce::Random random (5);
    for (int n = 0; n < 200; ++n)
    {
        if (n == 100)
        {
            for (size_t l = 0; l < 4; ++l)
                for (auto* filter : { &banked[l], &alone[l] })
                    filter->setDelay (delays[3 - l] % sizes[l]);
            bank.readSettings();
        }

        float x[4], m[4], y[4];
        for (int l = 0; l < 4; ++l)
        {
            x[l] = random.nextFloat() - 0.5f;
            m[l] = 2.0f * random.nextFloat() - 1.0f;
        }
        bank.tick (Float4::load (x), Float4::load (m)).store (y);
        for (size_t l = 0; l < 4; ++l)
            ASSERT_EQ (y[l], alone[l].processSampleModulated (x[l], m[l])) << "lane " << l << ", tick " << n;
    }

    bank.save();
    for (size_t l = 0; l < 4; ++l)
        EXPECT_EQ (banked[l].writeIndex, alone[l].writeIndex);
}
