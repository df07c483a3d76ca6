/*
 * Checks the drive stage that can accompany a filter: its gains, its rest and its bounds, and its
 * output against a plain per-sample reference. The amount is in decibels and the gains are worked
 * out from it inside process(), so a test has to process at least one sample before it reads them.
 * Processing happens in place.
 */
#include "engine/filters/FilterDriveStage.h"

#include "support/FilterReference.h"
#include "support/FilterTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
using namespace pyx::test;

FilterDriveStage preparedStage (float amount, double sampleRate = 48000.0)
{
    FilterDriveStage stage;
    stage.prepare (sampleRate);
    stage.amount = amount;
    // Writing the amount does not refresh the gains by itself; the flag makes the next process()
    // call do so.
    stage.gainsDirty = true;
    return stage;
}

TEST (FilterDriveStageTest, OutputGainMakesUpBelowTwelveDecibels)
{
    const struct
    {
        // The input gain is minus 10^(amount / 20): 12 dB gives -3.981 and 40 dB gives -100. The
        // output gain makes up what is missing to 12 dB, so amount 0 gives 3.981, and from 12 dB
        // on it stays at 1.
        float amount, inputGain, outputGain;
    } cases[] = { { 0.0f, -1.0f, 3.9810717f }, { 12.0f, -3.9810717f, 1.0f }, { 40.0f, -100.0f, 1.0f } };

    for (const auto& c : cases)
    {
        auto stage = preparedStage (c.amount);
        float sample = 0.0f;
        stage.process (&sample, 1);
        EXPECT_FALSE (stage.gainsDirty);
        EXPECT_NEAR (stage.inputGain, c.inputGain, 1.0e-4f) << c.amount;
        EXPECT_NEAR (stage.outputGain, c.outputGain, 1.0e-4f) << c.amount;
    }
}

TEST (FilterDriveStageTest, RestsSilentAndStaysBoundedWhenDriven)
{
    for (const double sampleRate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (sampleRate);
        auto resting = preparedStage (20.0f, sampleRate);
        Signal silence (4096, 0.0f);
        resting.process (silence.data(), (int) silence.size());
        EXPECT_LT (peak (silence), 0.01f);

        for (const float amount : { 0.0f, 12.0f, 40.0f })
        {
            auto stage = preparedStage (amount, sampleRate);
            // Half a second of a 55 Hz square is over 27 periods at any of the rates. The upper
            // limit catches a runaway, the lower one a stage that has gone silent.
            auto driven = square (55.0, sampleRate, (int) sampleRate / 2);
            stage.process (driven.data(), (int) driven.size());
            EXPECT_TRUE (allFinite (driven)) << amount;
            EXPECT_LT (peak (driven), 10.0f) << amount;
            EXPECT_GT (rms (driven), 0.01f) << amount;
        }
    }
}

// Both channels in one pass, each as the plain per-sample equations give it,
// within 1e-5 of the largest of the sample, the block's peak and the
// shaper's full swing (+-0.5 times the output gain): a quiet input moves the
// plate voltage by a sliver around its rest of about 200, and single
// precision holds the output to the plate voltage's level, not the sliver's.
TEST (FilterDriveStageTest, EachChannelFollowsTheStagesEquations)
{
    for (const double sampleRate : { 44100.0, 48000.0, 192000.0 })
        for (const float amount : { 0.5f, 12.0f, 20.0f, 40.0f })
            for (const float level : { 0.05f, 1.0f, 4.0f })
            {
                auto left = saw (110.0, sampleRate, 4096), right = whiteNoise (4096, 7);
                for (auto* channel : { &left, &right })
                    for (auto& v : *channel)
                        v *= level;
                // The references are computed first, because processStereo() overwrites both
                // channels with its output.
                const auto expectedLeft = referenceDriveOutput (amount, sampleRate, left);
                const auto expectedRight = referenceDriveOutput (amount, sampleRate, right);

                auto stage = preparedStage (amount, sampleRate);
                stage.processStereo (left.data(), right.data(), (int) left.size());

                for (const auto& [out, expected] : { std::pair (&left, &expectedLeft), std::pair (&right, &expectedRight) })
                {
                    // The output gain is valid only after processing. At 0.5 dB it is about 3.76,
                    // so the tolerance is at least 1.88e-5; at 12 dB and above it is at least
                    // 5e-6.
                    const float tolerance = 1.0e-5f * std::max (peak (*expected), 0.5f * stage.outputGain);
                    for (size_t i = 0; i < out->size(); ++i)
                        ASSERT_NEAR ((*out)[i], (*expected)[i], std::max (tolerance, 1.0e-5f * std::abs ((*expected)[i])))
                            << sampleRate << " Hz, " << amount << " dB, level " << level << ", sample " << i;
                }
            }
}

TEST (FilterDriveStageTest, InactiveStageLeavesTheSignal)
{
    auto stage = preparedStage (40.0f);
    stage.active = false;
    // The input is kept apart from the processed copy, and the comparison is exact: an inactive
    // stage may not even round the samples.
    const auto input = saw (110.0, 48000.0, 256);
    auto samples = input;
    stage.process (samples.data(), (int) samples.size());
    EXPECT_EQ (samples, input);
}
} // namespace
