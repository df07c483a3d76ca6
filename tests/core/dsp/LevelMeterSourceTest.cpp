/*
 * Drives a level meter by hand and compares its level, held peak and maximum with values worked
 * out from the block length. A measurement sets blockLength, collects samples into the meter's
 * buffer and calls measureBlock, which reads the buffer and leaves it clear for the next block.
 * Time is counted in measured blocks, not by a clock, so 10 ms blocks turn a number of calls into
 * a decay or hold time.
 */
#include "core/dsp/LevelMeterSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 480; // 10 ms

struct Meter
{
    Meter()
    {
        // prepare takes just the block size, so the rate goes into its field directly.
        source.sampleRate = sampleRate;
        source.prepare (blockSize);
    }

    // Feeds one 10 ms block of a constant value (nothing at all for 0) and measures it.
    void block (float value)
    {
        source.blockLength = blockSize;
        // Silence skips collect, so the buffer stays clear and the meter has to measure a block
        // that nothing was written to.
        if (value != 0.0f)
        {
            const std::vector<float> samples ((size_t) blockSize, value);
            source.collect (samples.data(), blockSize);
        }
        source.measureBlock();
    }

    void blocks (int count, float value)
    {
        for (int i = 0; i < count; ++i)
            block (value);
    }

    LevelMeterSource source;
};
} // namespace

TEST (LevelMeterSource, ShowsAConstantInputAndDecaysByFullScaleIn800ms)
{
    Meter meter;
    meter.blocks (10, 0.5f);
    EXPECT_EQ (meter.source.level.load(), 0.5f);
    EXPECT_EQ (meter.source.heldPeak.load(), 0.5f);
    EXPECT_EQ (meter.source.maximum.load(), 0.5f);

    // At full scale in 800 ms, one 10 ms block takes off 10 / 800 = 0.0125, so 20 blocks take 0.25
    // from 0.5.
    meter.blocks (20, 0.0f); // 200 ms of silence
    EXPECT_NEAR (meter.source.level.load(), 0.25f, 1.0e-5f);

    meter.blocks (20, 0.0f); // 400 ms: 0.5 has fallen away
    EXPECT_NEAR (meter.source.level.load(), 0.0f, 1.0e-5f);
    // After 40 blocks a rounding remainder may be left; one more block must stop at exactly 0 and
    // not go below it.
    meter.block (0.0f);
    EXPECT_EQ (meter.source.level.load(), 0.0f);

    EXPECT_EQ (meter.source.maximum.load(), 0.5f) << "the maximum never decays";
}

TEST (LevelMeterSource, HoldsThePeakFor1000ms)
{
    Meter meter;
    meter.block (0.5f);   // raises the held peak
    meter.blocks (99, 0.0f);
    EXPECT_EQ (meter.source.heldPeak.load(), 0.5f) << "990 ms after the peak";

    // The 100th silent block completes the 1000 ms. The level itself reached 0 long before, so the
    // held peak drops straight to 0.
    meter.block (0.0f);
    EXPECT_EQ (meter.source.heldPeak.load(), 0.0f) << "1000 ms after the peak";

    // A louder peak raises it again and restarts the hold time.
    meter.block (0.8f);
    meter.blocks (50, 0.0f);
    EXPECT_EQ (meter.source.heldPeak.load(), 0.8f);
}

TEST (LevelMeterSource, MeasuresTheLargerOfTheNegativeAndPositivePeak)
{
    Meter meter;
    std::vector<float> samples ((size_t) blockSize, 0.1f);
    // The negative peak is larger in size, so the level must be its absolute value, 0.9, and not
    // 0.6.
    samples[7] = -0.9f;
    samples[9] = 0.6f;

    meter.source.blockLength = blockSize;
    meter.source.collect (samples.data(), blockSize);
    meter.source.measureBlock();

    EXPECT_EQ (meter.source.level.load(), 0.9f);
    EXPECT_TRUE (meter.source.buffer.hasBeenCleared()) << "each measurement starts a new block";
}

TEST (LevelMeterSource, CollectCopiesIntoAClearBufferAndAddsAfterwards)
{
    Meter meter;
    const std::vector<float> left ((size_t) blockSize, 0.25f);
    meter.source.collect (left.data(), blockSize);
    meter.source.collect (left.data(), blockSize);
    meter.source.collect (left.data(), blockSize);

    EXPECT_EQ (meter.source.buffer.getSample (0, 0), 0.75f);

    meter.source.blockLength = blockSize;
    meter.source.measureBlock();
    meter.source.collect (left.data(), blockSize);
    EXPECT_EQ (meter.source.buffer.getSample (0, 0), 0.25f) << "stale samples must not survive a measurement";
}

TEST (LevelMeterSource, StaysFiniteWithoutASampleRateOrWithTooLongABlock)
{
    LevelMeterSource unprepared;
    unprepared.blockLength = 512;
    unprepared.measureBlock();
    EXPECT_EQ (unprepared.level.load(), 0.0f);

    LevelMeterSource meter;
    meter.prepare (16);
    const std::vector<float> samples (16, 0.5f);
    meter.collect (samples.data(), 16);
    meter.blockLength = 4096; // more than the buffer holds: only what is there is read
    meter.measureBlock();
    EXPECT_EQ (meter.level.load(), 0.5f);

    meter.measureBlock();
    EXPECT_TRUE (std::isfinite (meter.level.load()));
    EXPECT_EQ (meter.level.load(), 0.0f) << "without a decay time the level drops at once";
}

TEST (LevelMeterSource, PrepareOnlyGrows)
{
    LevelMeterSource meter;
    meter.prepare (256);
    meter.prepare (64);
    EXPECT_EQ (meter.buffer.getNumSamples(), 256);
    EXPECT_EQ (meter.secondBuffer.getNumSamples(), 256);
    EXPECT_EQ (meter.buffer.getNumChannels(), 1);
    EXPECT_TRUE (meter.buffer.hasBeenCleared());
}
