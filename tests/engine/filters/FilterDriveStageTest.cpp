#include "engine/filters/FilterDriveStage.h"

#include "support/FilterTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace pyx::test;

FilterDriveStage preparedStage (float amount, double sampleRate = 48000.0)
{
    FilterDriveStage stage;
    stage.prepare (sampleRate);
    stage.amount = amount;
    stage.gainsDirty = true;
    return stage;
}

TEST (FilterDriveStageTest, OutputGainMakesUpBelowTwelveDecibels)
{
    const struct
    {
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
            auto driven = square (55.0, sampleRate, (int) sampleRate / 2);
            stage.process (driven.data(), (int) driven.size());
            EXPECT_TRUE (allFinite (driven)) << amount;
            EXPECT_LT (peak (driven), 10.0f) << amount;
            EXPECT_GT (rms (driven), 0.01f) << amount;
        }
    }
}

TEST (FilterDriveStageTest, InactiveStageLeavesTheSignal)
{
    auto stage = preparedStage (40.0f);
    stage.active = false;
    const auto input = saw (110.0, 48000.0, 256);
    auto samples = input;
    stage.process (samples.data(), (int) samples.size());
    EXPECT_EQ (samples, input);
}
} // namespace
