#include "core/dsp/BlockRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Renders `total` samples in blocks of `blockSize`, as a block loop would.
std::vector<float> renderInBlocks (BlockRamp& ramp, int total, int blockSize)
{
    std::vector<float> out ((size_t) total, -1.0f);

    for (int start = 0; start < total; start += blockSize)
        ramp.render (out.data() + start, std::min (blockSize, total - start));

    return out;
}
} // namespace

TEST (BlockRamp, RampsLinearlyToTheTargetWhateverTheBlockSize)
{
    for (const int blockSize : { 1, 64, 100, 256, 1000 })
    {
        SCOPED_TRACE (blockSize);
        BlockRamp ramp { 256 };
        ramp.set (1.0f);

        const auto out = renderInBlocks (ramp, 600, blockSize);

        for (int k = 0; k < 256; ++k)
            ASSERT_FLOAT_EQ (out[(size_t) k], (float) k / 256.0f) << "sample " << k;
        for (int k = 256; k < 600; ++k)
            ASSERT_EQ (out[(size_t) k], 1.0f) << "sample " << k;

        EXPECT_EQ (ramp.remaining, 0);
        EXPECT_EQ (ramp.current, 1.0f);
    }
}

TEST (BlockRamp, ANewTargetStartsFromTheValueReached)
{
    BlockRamp ramp { 256 };
    ramp.set (1.0f);
    auto first = renderInBlocks (ramp, 128, 128);
    EXPECT_FLOAT_EQ (first.back(), 127.0f / 256.0f);

    // Turn back half way: the new ramp begins at 0.5 and takes the full length.
    ramp.set (0.0f);
    const auto back = renderInBlocks (ramp, 300, 300);
    EXPECT_FLOAT_EQ (back[0], 0.5f);
    EXPECT_FLOAT_EQ (back[128], 0.25f);
    EXPECT_GT (back[255], 0.0f);
    EXPECT_EQ (back[256], 0.0f);

    // A settled ramp given a new target with its own length starts from there too.
    ramp.set (0.5f, 64);
    const auto fast = renderInBlocks (ramp, 100, 100);
    EXPECT_EQ (fast[0], 0.0f);
    EXPECT_FLOAT_EQ (fast[32], 0.25f);
    EXPECT_EQ (fast[64], 0.5f);
    EXPECT_EQ (ramp.length, 64);
}

TEST (BlockRamp, SettingTheSameTargetAgainLeavesARunningRampAlone)
{
    BlockRamp ramp { 256 };
    ramp.set (1.0f);
    renderInBlocks (ramp, 64, 64);

    // Owners set their targets every block; the ramp must go on unchanged.
    ramp.set (1.0f);
    ramp.set (1.0f, 256);
    const auto out = renderInBlocks (ramp, 256, 64);

    EXPECT_FLOAT_EQ (out[0], 64.0f / 256.0f);
    EXPECT_FLOAT_EQ (out[191], 255.0f / 256.0f);
    EXPECT_EQ (out[192], 1.0f);
}

TEST (BlockRamp, ANewLengthRestartsTowardsTheSameTarget)
{
    BlockRamp ramp { 256 };
    ramp.set (1.0f);
    renderInBlocks (ramp, 128, 128);

    ramp.set (1.0f, 2048);
    EXPECT_EQ (ramp.remaining, 2048);
    EXPECT_FLOAT_EQ (ramp.step, 0.5f / 2048.0f);
}

TEST (BlockRamp, LengthZeroJumpsToTheTarget)
{
    BlockRamp viaLength { 256 };
    viaLength.set (0.75f, 0);

    BlockRamp zeroLength { 0 };
    zeroLength.set (0.75f);

    for (auto* ramp : { &viaLength, &zeroLength })
    {
        const auto out = renderInBlocks (*ramp, 8, 8);
        for (const auto v : out)
            ASSERT_EQ (v, 0.75f);
        EXPECT_EQ (ramp->current, 0.75f);
    }
}

TEST (BlockRamp, StartsFromItsInitialValue)
{
    BlockRamp ratio { 1024, 1.0f };
    const auto settled = renderInBlocks (ratio, 4, 4);
    EXPECT_EQ (settled[0], 1.0f);

    ratio.set (2.0f);
    const auto out = renderInBlocks (ratio, 1025, 1025);
    EXPECT_EQ (out[0], 1.0f);
    EXPECT_FLOAT_EQ (out[512], 1.5f);
    EXPECT_EQ (out[1024], 2.0f);
}

// From 0 to 1 over 10 samples the ten steps sum to just above 1, which tells
// apart the three ways of reading the ramp at its end.
TEST (BlockRamp, EachWayOfReadingKeepsItsOwnRuleAtTheEndOfARamp)
{
    float summed = 0.0f;
    for (int k = 0; k < 10; ++k)
        summed += 1.0f / 10.0f;
    ASSERT_NE (summed, 1.0f);

    const auto started = []
    {
        BlockRamp ramp { 10 };
        ramp.set (1.0f);
        return ramp;
    };

    // render and renderKeepingSteps write each value before its step, then
    // the target; only render lands the ramp itself on the target.
    for (const bool landing : { true, false })
    {
        SCOPED_TRACE (landing ? "render" : "renderKeepingSteps");
        auto ramp = started();
        std::vector<float> out (12, -1.0f);

        if (landing)
            ramp.render (out.data(), 12);
        else
            ramp.renderKeepingSteps (out.data(), 12);

        EXPECT_EQ (out[0], 0.0f);
        EXPECT_FLOAT_EQ (out[9], 0.9f);
        EXPECT_EQ (out[10], 1.0f);
        EXPECT_EQ (out[11], 1.0f);
        EXPECT_FALSE (ramp.isRamping());
        EXPECT_EQ (ramp.current, landing ? 1.0f : summed);
    }

    // advance gives each value after its step, then the target.
    auto ramp = started();
    EXPECT_FLOAT_EQ (ramp.advance(), 0.1f);
    for (int k = 1; k < 9; ++k)
        ramp.advance();
    EXPECT_EQ (ramp.advance(), summed) << "the tenth step";
    EXPECT_EQ (ramp.advance(), 1.0f);
    EXPECT_EQ (ramp.current, summed);
}

TEST (BlockRamp, JumpToStopsARunningRampAtTheValue)
{
    BlockRamp ramp { 256 };
    ramp.set (1.0f);
    renderInBlocks (ramp, 64, 64);

    ramp.jumpTo (ramp.current);
    const auto held = renderInBlocks (ramp, 8, 8);
    EXPECT_FLOAT_EQ (held[0], 0.25f);
    EXPECT_EQ (held[7], held[0]);
    EXPECT_EQ (ramp.target, ramp.current);

    // A new target over the same length then starts from the value held.
    ramp.set (1.0f, 256);
    EXPECT_EQ (ramp.remaining, 256);
    EXPECT_FLOAT_EQ (ramp.step, 0.75f / 256.0f);
}

TEST (BlockRamp, NextReturnsTheValueAfterEachStepThenTheTarget)
{
    BlockRamp ramp { 4 };
    ramp.set (1.0f);

    std::vector<float> values;
    for (int k = 0; k < 6; ++k)
        values.push_back (ramp.next());

    EXPECT_EQ (values, (std::vector<float> { 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f }));
    EXPECT_FALSE (ramp.isRamping());
}
