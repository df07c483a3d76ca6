/*
 * Renders an LFO at 48 kHz and compares its samples and phase with values worked out by hand.
 * Settings go in through setters, restart sets the phase, and render then advances that phase and
 * writes samples, so a test sets up, restarts, renders and only then reads getPhase. The shape
 * tables have 2048 steps per cycle, and rates are chosen so that a sample moves a whole number of
 * steps or a cycle fraction falls on a round sample count. The fixture prepares a fresh LFO for
 * each test; two tests build their own LFO per case so that no phase carries over.
 */
#include "engine/modulation/LFOGenerator.h"

#include "support/MallocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Gives round counts: at 1 Hz a quarter of a cycle takes 12000 samples, and a delay of one second
// ends at index 48000.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The rate at which the phase moves `steps` table steps per sample.
float rateForSteps (float steps) { return steps * (float) sampleRate / 2048.0f; }

// Renders in consecutive blocks into one buffer, passing the start index each time; the last block
// is cut to what is left. A total of 3000 in blocks of 1024 gives 1024, 1024 and 952 samples.
std::vector<float> render (LFOGenerator& lfo, int total, int block = blockSize)
{
    // No shape reaches -99, so a sample that render leaves unwritten fails a comparison instead of
    // passing as silence.
    std::vector<float> out ((size_t) total, -99.0f);

    for (int start = 0; start < total; start += block)
        lfo.render (out.data(), start, std::min (block, total - start));

    return out;
}

struct LFOGeneratorTest : ::testing::Test
{
    LFOGenerator lfo { "LFO 1" };

    void SetUp() override { lfo.prepare (blockSize, sampleRate); }

    // One sample read at a fixed table position: the phase stands still.
    float valueAt (int shape, float tablePosition)
    {
        lfo.setShape (shape);
        // With rate 0 and a restart at phase 0, the read position comes from the offset alone:
        // table position 512 becomes offset 0.25.
        lfo.setRate (0.0f);
        lfo.setPhaseOffset (tablePosition / 2048.0f);
        lfo.restart (0.0f);
        float out = -99.0f;
        lfo.render (&out, 0, 1);
        return out;
    }
};
} // namespace

//==============================================================================
TEST_F (LFOGeneratorTest, ShapesAtAFewTablePositions)
{
    // The falling saw starts at the rising saw's last entry, 0.99902, and not at 1, because 2048
    // entries reach -1 at index 2047.
    const float sawDownStart = 2.0f * 2047.0f / 2048.0f - 1.0f;
    struct Case { int shape; float position; float expected; };
    // The mono shapes are the bipolar ones mapped from -1..1 to 0..1: the sine's -1 at 1536
    // becomes 0, and its 1 at 512 stays 1.
    const Case cases[] = {
        { LFOGenerator::sine, 0.0f, 0.0f },            { LFOGenerator::sine, 512.0f, 1.0f },
        { LFOGenerator::sine, 1536.0f, -1.0f },        { LFOGenerator::square, 1023.0f, -1.0f },
        { LFOGenerator::square, 1024.0f, 1.0f },       { LFOGenerator::triangle, 0.0f, -1.0f },
        { LFOGenerator::triangle, 1024.0f, 1.0f },     { LFOGenerator::triangle, 1536.0f, 0.0f },
        { LFOGenerator::sawUp, 0.0f, -1.0f },          { LFOGenerator::sawUp, 1024.0f, 0.0f },
        { LFOGenerator::sawDown, 0.0f, sawDownStart }, { LFOGenerator::sawDown, 2047.0f, -1.0f },
        { LFOGenerator::sineMono, 512.0f, 1.0f },      { LFOGenerator::sineMono, 1536.0f, 0.0f },
        { LFOGenerator::squareMono, 1000.0f, 0.0f },   { LFOGenerator::squareMono, 1500.0f, 1.0f },
        { LFOGenerator::triangleMono, 512.0f, 0.5f },  { LFOGenerator::triangleMono, 1536.0f, 0.5f },
        { LFOGenerator::sawUpMono, 1024.0f, 0.5f },    { LFOGenerator::sawDownMono, 2047.0f, 0.0f },
        // between entries the tables interpolate, and past the last entry towards entry 0
        { LFOGenerator::sawUpMono, 100.5f, 100.5f / 2048.0f },
        { LFOGenerator::sawUpMono, 2047.5f, 0.5f * 2047.0f / 2048.0f },
        // an offset of a whole cycle reads entry 0 again
        { LFOGenerator::sawUpMono, 2048.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (valueAt (c.shape, c.position), c.expected, 1e-5f) << "shape " << c.shape << " at " << c.position;
}

TEST_F (LFOGeneratorTest, SampleAndHoldTablesShowEightStepsFromAFixedSeed)
{
    // The same seed yields the same sequence, so one draw per step in step order reproduces the
    // table. An extra draw in this loop would shift the later steps.
    juce::Random seeded (237);

    for (int step = 0; step < 8; ++step)
    {
        const auto r = seeded.nextFloat();
        const auto* mono = LFOGenerator::getShapeValues (LFOGenerator::sampleAndHoldMono);
        const auto* bipolar = LFOGenerator::getShapeValues (LFOGenerator::sampleAndHold);

        // A stride of 85 visits offsets 0, 85, 170 and 255, so both edges of each 256-entry step
        // are checked.
        for (int i = step * 256; i < (step + 1) * 256; i += 85)
        {
            EXPECT_EQ (mono[i], r) << i;
            EXPECT_FLOAT_EQ (bipolar[i], 2.0f * r - 1.0f) << i;
        }
    }

    // Entry 2048 repeats entry 0, which lets a read between 2047 and the end of the cycle
    // interpolate without wrapping its upper index.
    EXPECT_EQ (LFOGenerator::getShapeValues (LFOGenerator::sampleAndHoldMono)[2048],
               LFOGenerator::getShapeValues (LFOGenerator::sampleAndHoldMono)[0]) << "guard entry";
}

TEST_F (LFOGeneratorTest, SilentSettingsRenderZerosWhileThePhaseRuns)
{
    struct Case { const char* what; float depth; int shape; };
    const Case cases[] = { { "depth 0", 0.0f, LFOGenerator::sine }, { "no shape", 1.0f, LFOGenerator::silent } };

    for (const auto& c : cases)
    {
        LFOGenerator silentLfo ("LFO 2");
        silentLfo.prepare (blockSize, sampleRate);
        silentLfo.setRate (1.0f);
        silentLfo.setDepth (c.depth);
        silentLfo.setShape (c.shape);
        silentLfo.restart (0.0f);

        // 12000 samples at 1 Hz are a quarter of a cycle. The output must be exactly zero while
        // the phase still arrives at 0.25, where the sine peaks at 1.
        EXPECT_EQ (render (silentLfo, 12000), std::vector<float> (12000, 0.0f)) << c.what;
        EXPECT_NEAR (silentLfo.getPhase(), 0.25f, 1e-4f) << c.what;

        // back to a sounding setting, the sine continues where the phase is
        silentLfo.setDepth (1.0f);
        silentLfo.setShape (LFOGenerator::sine);
        EXPECT_NEAR (render (silentLfo, 1).front(), 1.0f, 1e-4f) << c.what;
    }
}

TEST_F (LFOGeneratorTest, ADelayOfOneSecondIsSilentThenFadesInOverFourHundredMilliseconds)
{
    // A constant 1: square mono read in its upper half, with the phase held.
    lfo.setShape (LFOGenerator::squareMono);
    lfo.setRate (0.0f);
    lfo.setPhaseOffset (0.75f);
    lfo.setDelay (1.0f);
    lfo.restart (0.0f);

    // 80000 samples cover 48000 of delay, 19200 of fade (0.4 s) and 12800 at full level.
    const auto out = render (lfo, 80000);

    for (int k = 0; k < 48000; ++k)
        ASSERT_EQ (out[(size_t) k], 0.0f) << k;

    for (int k = 0; k <= 19200; k += 97)
        EXPECT_NEAR (out[(size_t) (48000 + k)], (float) k / 19200.0f, 5e-4f) << k; // float steps accumulate

    // Exact equality: once the fade ends, the gain must be 1 itself, not a sum of steps close to
    // it.
    for (int k = 48000 + 19201; k < 80000; ++k)
        ASSERT_EQ (out[(size_t) k], 1.0f) << k;

    lfo.setDelay (0.0f);
    lfo.restart (0.0f);
    EXPECT_EQ (render (lfo, 1).front(), 1.0f) << "no delay, no fade";

    // A voice applies its settings after the note's restart: they count.
    lfo.restart (0.0f);
    lfo.setDelay (1.0f);
    // The last index is 57600, which is 9600 samples into the 19200-sample fade, hence 0.5.
    const auto delayedLater = render (lfo, 48000 + 9600 + 1);
    EXPECT_EQ (delayedLater[47999], 0.0f);
    EXPECT_NEAR (delayedLater.back(), 0.5f, 5e-4f) << "half way through the fade";
}

TEST_F (LFOGeneratorTest, AOneShotHoldsItsLastValueBeforeTheWrapUntilTheNextRestart)
{
    lfo.setShape (LFOGenerator::sawUp);
    lfo.setRate (rateForSteps (1.0f));
    lfo.setLoop (false);
    lfo.restart (0.0f);

    const auto out = render (lfo, 5000);
    const float last = 2.0f * 2047.0f / 2048.0f - 1.0f;

    // The phase advances before the table is read, so sample k shows entry k + 1: out[0] is entry
    // 1, and out[2046] is entry 2047, the last one before the wrap.
    EXPECT_NEAR (out[0], 2.0f / 2048.0f - 1.0f, 1e-6f);
    EXPECT_NEAR (out[1000], 2.0f * 1001.0f / 2048.0f - 1.0f, 1e-5f);

    for (size_t k = 2046; k < out.size(); ++k)
        ASSERT_NEAR (out[k], last, 1e-5f) << k;

    // Depth is applied to the held value on output, so changing it still takes effect after the
    // one-shot has ended.
    lfo.setDepth (0.5f);
    EXPECT_NEAR (render (lfo, 10).back(), 0.5f * last, 1e-5f) << "the held value times depth";

    lfo.restart (0.0f);
    EXPECT_NEAR (render (lfo, 1).front(), 0.5f * (2.0f / 2048.0f - 1.0f), 1e-6f) << "a restart plays again";
}

TEST_F (LFOGeneratorTest, AOneShotWithADelayStillPlaysItsCycleAfterTheDelay)
{
    // Two steps per sample from half a cycle: the last part of the delay
    // carries the phase past the end of the cycle.
    lfo.setShape (LFOGenerator::sawUpMono);
    lfo.setRate (rateForSteps (2.0f));
    lfo.setLoop (false);
    lfo.setDelay (1000.0f / (float) sampleRate);
    lfo.restart (0.5f);

    // From entry 1024 at two steps per sample, the phase wraps at sample 511, inside the
    // 1000-sample delay. That wrap must not end the one-shot. The next one, 1024 samples later at
    // 1535, does.
    const auto out = render (lfo, 3000, 1024);

    EXPECT_EQ (out[999], 0.0f);

    for (int k = 1001; k < 1535; ++k)
        ASSERT_GT (out[(size_t) k], out[(size_t) k - 1]) << "still rising at " << k;

    // The exact comparison also means that neither the phase nor the fade may still change the
    // level during the hold.
    for (int k = 1537; k < 3000; ++k)
        ASSERT_EQ (out[(size_t) k], out[1536]) << "held from " << k;

    EXPECT_GT (out[1536], 0.0f);
}

TEST_F (LFOGeneratorTest, SampleAndHoldDrawsOncePerCycleWhereTheOffsetPhaseWraps)
{
    // 16 steps per sample: a cycle of 128 samples.
    for (float offset : { 0.0f, 0.25f })
    {
        LFOGenerator sh ("LFO 3");
        sh.prepare (blockSize, sampleRate);
        sh.setShape (LFOGenerator::sampleAndHold);
        sh.setRate (rateForSteps (16.0f));
        sh.setPhaseOffset (offset);
        sh.restart (0.0f);

        const auto out = render (sh, 128 * 12);

        // The smoother settles within a few samples, so every draw shows as a
        // settled output that starts to move.
        std::vector<int> drawsAt;
        // A draw is found where the previous two samples agree within 1e-6 and the next one
        // departs, so the scan needs two samples of history and starts at 2.
        for (int k = 2; k < (int) out.size(); ++k)
            if (std::abs (out[(size_t) k - 1] - out[(size_t) k - 2]) < 1e-6f && std::abs (out[(size_t) k] - out[(size_t) k - 1]) > 1e-6f)
                drawsAt.push_back (k);

        std::vector<int> expected;
        // With 16 steps per sample the phase wraps at sample 127, then every 128. An offset of
        // 0.25 brings the wrap 32 samples forward, to 95.
        for (int k = 127 - (int) (offset * 128.0f); k < (int) out.size(); k += 128)
            expected.push_back (k);

        EXPECT_EQ (drawsAt, expected) << "offset " << offset;

        // Smoothing between two draws must not overshoot the range of the shape.
        for (float value : out)
            ASSERT_LE (std::abs (value), 1.0f);
    }
}

TEST_F (LFOGeneratorTest, ThePhaseOffsetMovesTheReadPositionAtOnceNotTheCycle)
{
    lfo.setShape (LFOGenerator::sawUpMono);
    lfo.setRate (rateForSteps (1.0f));
    lfo.restart (0.0f);
    render (lfo, 99);

    lfo.setPhaseOffset (0.25f);
    const auto next = render (lfo, 1).front();

    // After 99 samples the next one advances to step 100 and reads 512 entries further on, at 612.
    // The reported phase leaves the offset out and stays at 100 steps.
    EXPECT_NEAR (next, (100.0f + 512.0f) / 2048.0f, 1e-5f);
    EXPECT_NEAR (lfo.getPhase(), 100.0f / 2048.0f, 1e-6f);
}

TEST_F (LFOGeneratorTest, TempoSyncRatesAndHostPhaseLock)
{
    struct Case { double bpm; int denominator; float hz; const char* what; };
    // A 1/4 cycle at 120 bpm is one beat in 4/4, so 2 Hz. With denominator 8 it spans two beats,
    // so 1 Hz. Tempos under 10 bpm are raised to 10.
    const Case cases[] = {
        { 120.0, 4, 2.0f, "1/4 at 120 bpm in 4/4" },
        { 120.0, 8, 1.0f, "1/4 at 120 bpm in 6/8" },
        { 5.0, 4, 10.0f / 60.0f, "5 bpm acts as 10" },
        { 10.0, 4, 10.0f / 60.0f, "10 bpm" },
    };

    constexpr int quarter = 19;

    for (const auto& c : cases)
    {
        lfo.setSyncedRate (quarter, c.bpm, c.denominator);
        EXPECT_NEAR (lfo.getRate(), c.hz, 1e-6f) << c.what;
    }

    // 2 Hz runs a quarter of a cycle in 6000 samples at 48 kHz.
    lfo.setSyncedRate (quarter, 120.0, 4);
    lfo.restart (0.0f);
    render (lfo, 6000);
    EXPECT_NEAR (lfo.getPhase(), 0.25f, 1e-4f);

    // 2.5 beats at two beats per cycle are 1.25 cycles, and the fraction 0.25 becomes the phase.
    lfo.lockPhaseToHost (2.5, quarter, 8);
    EXPECT_FLOAT_EQ (lfo.getPhase(), 0.25f) << "two beats per cycle in 6/8";
}

TEST_F (LFOGeneratorTest, ANewSampleRateKeepsThePhaseAndRescalesTheCycle)
{
    lfo.setRate (1.0f);
    lfo.restart (0.0f);
    render (lfo, 12000);

    lfo.prepare (blockSize, 2.0 * sampleRate);
    EXPECT_NEAR (lfo.getPhase(), 0.25f, 1e-4f);

    // At 96 kHz the same 1 Hz needs 24000 samples for a quarter of a cycle. A step size left over
    // from 48 kHz would carry the phase to 0.75 instead.
    render (lfo, 24000);
    EXPECT_NEAR (lfo.getPhase(), 0.5f, 1e-3f); // float steps accumulate
}

TEST_F (LFOGeneratorTest, RenderingAllocatesNothing)
{
    std::vector<float> out (blockSize);
    lfo.setRate (3.0f);
    lfo.setDelay (0.01f);

    // The buffer is allocated before the counter starts, so only the setters, restart and render
    // are counted.
    pyx::test::ScopedMallocCounter counter;

    for (int shape = 0; shape <= LFOGenerator::silent; ++shape)
    {
        lfo.setShape (shape);
        lfo.setLoop (shape % 2 == 0);
        lfo.restart (0.0f);

        // 40 blocks are 20480 samples, which take in the 480-sample delay and a whole 16000-sample
        // cycle at 3 Hz. The wrap is thus reached both looping and as a one-shot.
        for (int block = 0; block < 40; ++block)
            lfo.render (out.data(), 0, blockSize);
    }

    EXPECT_EQ (counter.getCalls(), 0u);
    EXPECT_EQ (counter.getLocks(), 0u);
}
