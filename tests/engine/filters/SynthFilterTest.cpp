#include "engine/filters/SynthFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace
{
// A pass-through model that records the cutoff of every coefficient update.
class RecordingFilter final : public SynthFilter
{
public:
    RecordingFilter() : SynthFilter ("Recorder", "Test") {}

    using SynthFilter::tangent;

    void reset() override { updateCountdown = 0; }
    void updateCoefficients() override { updatedCutoffs.push_back (cutoff); }
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override
    {
        runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, [] (StereoLanes x) { return x; });
    }

    std::vector<float> updatedCutoffs;
};

// Cutoffs 100 + i for sample i of a block, so a recorded cutoff names the
// sample that triggered the update.
std::vector<float> risingCutoffs (int numSamples)
{
    std::vector<float> c ((size_t) numSamples);
    std::iota (c.begin(), c.end(), 100.0f);
    return c;
}

// Runs one varying block and returns the indices of the samples at which the
// coefficients were refreshed.
std::vector<int> refreshesInVaryingBlock (RecordingFilter& filter, int numSamples)
{
    std::vector<float> samples ((size_t) numSamples, 0.0f);
    const auto cutoffs = risingCutoffs (numSamples);
    const std::vector<float> resonances ((size_t) numSamples, 1.0f);

    filter.updatedCutoffs.clear();
    filter.process (samples.data(), cutoffs.data(), resonances.data(), numSamples);

    std::vector<int> indices;
    for (const auto c : filter.updatedCutoffs)
        indices.push_back ((int) c - 100);
    return indices;
}

TEST (SynthFilterTest, ClampsTheCutoffAndUpdatesOnlyOnChange)
{
    RecordingFilter filter;
    filter.coefficientsDirty = false;

    filter.setCutoffAndResonance (false, 10.0f, 2.0f);
    EXPECT_EQ (filter.cutoff, 20.0f);
    EXPECT_EQ (filter.resonance, 2.0f);
    EXPECT_TRUE (filter.coefficientsDirty);
    EXPECT_TRUE (filter.updatedCutoffs.empty());

    // 15 Hz clamps to the stored 20 Hz: nothing changes, the flag stays as it is.
    filter.coefficientsDirty = false;
    filter.setCutoffAndResonance (false, 15.0f, 2.0f);
    EXPECT_FALSE (filter.coefficientsDirty);

    filter.setCutoffAndResonance (true, 25000.0f, 2.0f);
    EXPECT_EQ (filter.cutoff, 20000.0f);
    EXPECT_EQ (filter.updatedCutoffs, std::vector<float> { 20000.0f });
    EXPECT_FALSE (filter.coefficientsDirty);

    // A resonance change alone counts as a change.
    filter.setCutoffAndResonance (true, 20000.0f, 3.0f);
    EXPECT_EQ (filter.updatedCutoffs.size(), 2u);
}

TEST (SynthFilterTest, VaryingBlocksRefreshEveryEighthSampleAcrossBlocks)
{
    RecordingFilter filter;
    filter.reset();

    const std::vector<int> everyEighth { 0, 8, 16, 24, 32, 40, 48, 56 };
    EXPECT_EQ (refreshesInVaryingBlock (filter, 64), everyEighth);
    EXPECT_EQ (refreshesInVaryingBlock (filter, 64), everyEighth);

    // 60 samples leave the countdown four samples short of the next refresh.
    EXPECT_EQ (refreshesInVaryingBlock (filter, 60), everyEighth);
    EXPECT_EQ (refreshesInVaryingBlock (filter, 64), (std::vector<int> { 4, 12, 20, 28, 36, 44, 52, 60 }));

    // A reset refreshes on the next sample.
    refreshesInVaryingBlock (filter, 3);
    filter.reset();
    EXPECT_EQ (refreshesInVaryingBlock (filter, 10), (std::vector<int> { 0, 8 }));
}

TEST (SynthFilterTest, ConstantBlockUpdatesOnceAndKeepsTheCountdown)
{
    RecordingFilter filter;
    filter.updateCountdown = 5;

    std::vector<float> samples (32, 0.5f);
    const std::vector<float> cutoffs (32, 440.0f), resonances (32, 1.0f);
    filter.process (samples.data(), cutoffs.data(), resonances.data(), 32);

    EXPECT_EQ (filter.updatedCutoffs, std::vector<float> { 440.0f });
    EXPECT_EQ (filter.updateCountdown, 5);
    EXPECT_EQ (samples, std::vector<float> (32, 0.5f));

    // Equal first and last values with a different value inside still vary;
    // refreshes that meet the stored values change nothing.
    auto dipped = cutoffs;
    dipped[8] = 300.0f;
    filter.updatedCutoffs.clear();
    filter.updateCountdown = 0;
    filter.process (samples.data(), dipped.data(), resonances.data(), 32);
    EXPECT_EQ (filter.updatedCutoffs, (std::vector<float> { 300.0f, 440.0f }));
}

TEST (SynthFilterTest, EmptyBlockDoesNothing)
{
    RecordingFilter filter;
    const float control = 1000.0f;
    filter.process (nullptr, &control, &control, 0);
    EXPECT_TRUE (filter.updatedCutoffs.empty());
    EXPECT_EQ (filter.updateCountdown, 0);
}

TEST (SynthFilterTest, TangentMatchesTheLibrarysOverTheCutoffRange)
{
    const float highest = SynthFilter::pi * SynthFilter::maxNormalisedCutoff;
    for (int i = 0; i <= 20000; ++i)
    {
        const float angle = highest * (float) i / 20000.0f;
        const float expected = std::tan (angle);
        EXPECT_NEAR (RecordingFilter::tangent (angle), expected, 1.2e-7f * expected) << angle;
    }
}

TEST (SynthFilterTest, ShapingFunctionsFollowTanh)
{
    EXPECT_EQ (tanhRatio (0.0f), 1.0f);
    EXPECT_NEAR (tanhRatio (1000.0f), 1.0f / 15.0f, 1.0e-3f);
    EXPECT_EQ (rationalTanh (0.0f), 0.0f);
    EXPECT_NEAR (rationalTanh (1000.0f), 1.0f, 1.0e-2f);

    for (float v = -3.0f; v <= 3.0f; v += 0.25f)
    {
        SCOPED_TRACE (v);
        if (v != 0.0f)
            EXPECT_NEAR (tanhRatio (v), std::tanh (v) / v, 2.0e-3f);
        EXPECT_NEAR (rationalTanh (v), std::tanh (v / 2.0f), 0.05f);
        EXPECT_EQ (rationalTanh (-v), -rationalTanh (v));
    }
}
} // namespace
