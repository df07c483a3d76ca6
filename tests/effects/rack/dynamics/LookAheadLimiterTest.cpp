/*
 * Runs short synthetic stereo signals through the limiter and compares the output with gains
 * worked out by hand. The helper prepared sets threshold and look-ahead and then prepares the
 * limiter; run overwrites the signal with the output. In the expected numbers the peak gain and
 * the make-up multiply, and the make-up stops a hair short of full scale, at 0.99999.
 */
#include "effects/rack/dynamics/LookAheadLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct Stereo
{
    explicit Stereo (int n, float l = 0.0f, float r = 0.0f) : left ((size_t) n, l), right ((size_t) n, r) {}
    std::vector<float> left, right;
};

void run (LookAheadLimiter& limiter, Stereo& signal)
{
    limiter.process (signal.left.data(), signal.right.data(), (int) signal.left.size());
}

// Returns the limiter it was given, so the caller keeps ownership.
LookAheadLimiter& prepared (LookAheadLimiter& limiter, double rate, float thresholdDb, float lookAheadMs)
{
    limiter.setThreshold (thresholdDb);
    limiter.setLookAhead (lookAheadMs);
    limiter.prepareToPlay (rate);
    limiter.prepare();
    return limiter;
}
} // namespace

TEST (LookAheadLimiter, DelaysTheAudioByItsLookAheadUpTo4095Samples)
{
    struct Case
    {
        float milliseconds;
        int samples;
    };

    // At 48 kHz a millisecond is 48 samples, so 2.5 ms gives 120. 100 ms would be 4800 samples and
    // is capped at 4095.
    for (const auto& c : { Case { 0.0f, 0 }, Case { 1.0f, 48 }, Case { 2.5f, 120 }, Case { 100.0f, 4095 } })
    {
        LookAheadLimiter limiter;
        prepared (limiter, 48000.0, 0.0f, c.milliseconds);
        EXPECT_EQ (limiter.getLookAheadSamples(), c.samples) << c.milliseconds;

        Stereo impulse (5000);
        impulse.left[0] = impulse.right[0] = 0.5f;
        run (limiter, impulse);

        for (int i = 0; i < 5000; ++i)
            EXPECT_NEAR (impulse.left[(size_t) i], i == c.samples ? 0.5f : 0.0f, 1.0e-5f) << c.milliseconds << " ms, " << i;
    }
}

TEST (LookAheadLimiter, AFullScaleSquareSettlesJustBelowFullScale)
{
    LookAheadLimiter limiter;
    prepared (limiter, 48000.0, -6.0f, 0.0f);

    Stereo square (48000);
    // The sign flips every 50 samples, a 480 Hz square. The buffer ends in a negative half, hence
    // the absolute values below.
    for (size_t i = 0; i < square.left.size(); ++i)
        square.left[i] = square.right[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;

    run (limiter, square);
    EXPECT_NEAR (std::abs (square.left.back()), 0.99999f, 1.0e-5f);
    EXPECT_NEAR (std::abs (square.right.back()), 0.99999f, 1.0e-5f);
    EXPECT_NEAR (limiter.currentGain.load(), std::pow (10.0f, -6.0f / 20.0f), 1.0e-5f);
}

TEST (LookAheadLimiter, BothChannelsTakeTheGainOfTheLouderPeak)
{
    LookAheadLimiter limiter;
    prepared (limiter, 48000.0, -6.0f, 0.0f);

    Stereo signal (48000, -0.9f, 0.1f);
    run (limiter, signal);

    // The louder peak alone sets the gain: 0.501 / 0.9 is about 0.557 before make-up. The right
    // channel, at 0.1, lies below the threshold and is still turned down by the same factor, which
    // keeps the stereo balance.
    const auto gain = std::pow (10.0f, -6.0f / 20.0f) / 0.9f * limiter.getMakeupGain();
    EXPECT_NEAR (signal.left.back(), -0.9f * gain, 1.0e-4f);
    EXPECT_NEAR (signal.right.back(), 0.1f * gain, 1.0e-4f);
}

TEST (LookAheadLimiter, BelowTheThresholdOnlyTheMakeupActs)
{
    LookAheadLimiter limiter;
    prepared (limiter, 44100.0, -6.0f, 0.0f);

    Stereo quiet (4410, 0.25f, -0.25f);
    run (limiter, quiet);
    // 0.25 times 1.995 times 0.99999 is about 0.4988; the peak stage stays at a gain of 1.
    EXPECT_NEAR (quiet.left.back(), 0.25f * std::pow (10.0f, 6.0f / 20.0f) * 0.99999f, 1.0e-5f);
    EXPECT_NEAR (quiet.right.back(), -quiet.left.back(), 1.0e-7f);
    EXPECT_FLOAT_EQ (limiter.currentGain.load(), 1.0f);
}

TEST (LookAheadLimiter, TheFinalStageClipsHardOrSoft)
{
    for (const bool soft : { false, true })
    {
        LookAheadLimiter limiter;
        prepared (limiter, 44100.0, 0.0f, 0.0f);
        limiter.softClip = soft;

        // The peak stage lets the first sample of a jump through before the
        // smoother catches it.
        Stereo jump (1, 2.0f, -2.0f);
        run (limiter, jump);
        // currentGain is read after the single sample has run, so this rebuilds the level that
        // reached the clip stage.
        const auto gained = 2.0f * limiter.currentGain.load() * limiter.getMakeupGain();
        const auto expected = soft ? std::tanh (gained) : std::min (gained, 1.0f);
        EXPECT_NEAR (jump.left[0], expected, 4.0e-7f) << soft;
        EXPECT_NEAR (jump.right[0], -expected, 4.0e-7f) << soft;
    }
}

TEST (LookAheadLimiter, DisabledItPassesTheInputUntouched)
{
    // This limiter is never prepared, and even levels above full scale must come back bit for bit.
    LookAheadLimiter limiter;
    Stereo loud (64, 3.0f, -2.5f);
    run (limiter, loud);

    for (size_t i = 0; i < 64; ++i)
    {
        EXPECT_EQ (loud.left[i], 3.0f);
        EXPECT_EQ (loud.right[i], -2.5f);
    }
}
