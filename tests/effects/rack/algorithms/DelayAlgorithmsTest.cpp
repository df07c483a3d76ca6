#include "effects/rack/algorithms/EffectDecaMod.h"
#include "effects/rack/algorithms/EffectDimensionMod.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Impulse
{
    int arrival;       // samples after the impulse
    float left, right; // the outputs then
};

// A second of silence to let the delay smoothers settle, then an impulse on
// the left input; where the largest left output lands.
Impulse impulseThrough (Effects& algorithm)
{
    std::vector<float> left (blockSize), right (blockSize);

    for (int block = 0; block < (int) sampleRate / blockSize; ++block)
    {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        algorithm.processStereo (left.data(), right.data(), blockSize, {}, false);
    }

    Impulse found { -1, 0.0f, 0.0f };

    for (int block = 0; block < 6; ++block)
    {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        left[0] = block == 0 ? 1.0f : 0.0f;
        algorithm.processStereo (left.data(), right.data(), blockSize, {}, false);

        for (int i = block == 0 ? 1 : 0; i < blockSize; ++i)
            if (std::abs (left[(size_t) i]) > std::abs (found.left))
                found = { block * blockSize + i, left[(size_t) i], right[(size_t) i] };
    }

    return found;
}
} // namespace

// Equal minimum and maximum delays hold the line at minimum + 1 samples
// whatever the rate; no feedback, no cross signal, wet only.
TEST (EffectDimensionMod, EqualDelaysHoldTheLineAtMinimumPlusOne)
{
    EffectDimensionMod chorus;
    chorus.setSampleRate (sampleRate);
    const auto halfRing = 2048.0 / sampleRate * 1000.0; // ms: normalised 0.5, 2047 samples
    chorus.setParameterValue (EffectDimensionMod::minDelayRow, halfRing);
    chorus.setParameterValue (EffectDimensionMod::maxDelayRow, halfRing);
    chorus.setParameterValue (EffectDimensionMod::rateRow, 40.0);
    chorus.setParameterValue (EffectDimensionMod::feedbackRow, 0.0);
    chorus.setParameterValue (EffectDimensionMod::dryWetRow, 100.0);

    const auto impulse = impulseThrough (chorus);
    EXPECT_EQ (impulse.arrival, 2048);
    EXPECT_NEAR (impulse.left, 1.0f, 1.0e-3f);
    EXPECT_NEAR (impulse.right, 0.0f, 1.0e-6f);
}

// The pre-delay of floor (0.12^3 * 524287) = 905 samples, one more for the
// read behind the write, and a short delay of 1: voice 0 hard left and
// voices 1 .. 4 in the centre.
TEST (EffectDecaMod, AnImpulseCrossesThePreDelayAndTheShortLine)
{
    auto ensemble = std::make_unique<EffectDecaMod>();
    ensemble->setSampleRate (sampleRate);
    ensemble->setParameterValue (EffectDecaMod::minDelayRow, 0.0);
    ensemble->setParameterValue (EffectDecaMod::amountRow, 0.0);
    ensemble->setParameterValue (EffectDecaMod::feedbackRow, 0.0);
    ensemble->setParameterValue (EffectDecaMod::dryWetRow, 100.0);

    const auto impulse = impulseThrough (*ensemble);
    EXPECT_EQ (impulse.arrival, 905 + 2);
    EXPECT_NEAR (impulse.left, 0.5f * (1.0f + 4.0f * 0.5f), 1.0e-4f);
    EXPECT_NEAR (impulse.right, 0.5f * (4.0f * 0.5f), 1.0e-4f);
}
