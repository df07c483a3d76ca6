/*
 * Checks a biquad section against a plain double-precision reference, then its behaviour where
 * that reference is no guide: jumping coefficients and unstable poles. The remaining tests compare
 * sections run in SIMD lanes or as a stereo pair with sections that run alone, and there the
 * results must be exactly equal. Random inputs come from fixed seeds, so a failure repeats.
 */
#include "effects/modules/dsp/GuardedBiquad.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
// The plain transposed direct form of the same coefficients, in double.
struct DirectForm
{
    // All five are divided by a0 here, so process() can leave a0 out; the coefficients may come
    // with any a0 but zero.
    explicit DirectForm (const GuardedBiquad::Coefficients& c)
        : b0 (c.b0 / c.a0), b1 (c.b1 / c.a0), b2 (c.b2 / c.a0), a1 (c.a1 / c.a0), a2 (c.a2 / c.a0) {}

    double process (double x)
    {
        // The order matters: y needs the old s1, and s1 takes the old s2 before that is
        // overwritten.
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    double b0, b1, b2, a1, a2, s1 = 0.0, s2 = 0.0;
};
} // namespace

// Steady coefficients: the section's response is that of its coefficients.
TEST (GuardedBiquad, SteadyCoefficientsSoundAsTheirDirectForm)
{
    constexpr double rate = 44100.0;
    const std::pair<const char*, GuardedBiquad::Coefficients> designs[] = {
        { "low shelf 10 Hz", GuardedBiquad::lowShelf (10.0, rate, 0.70710677, 2.0 * 0.8408964) },
        { "low shelf 500 Hz", GuardedBiquad::lowShelf (500.0, rate, 0.5, 0.70710677 / 0.7) },
        { "high shelf 15 kHz", GuardedBiquad::highShelf (15000.0, rate, 0.70710677, 2.0 * 0.8408964) },
        { "high shelf 1250 Hz", GuardedBiquad::highShelf (1250.0, rate, 0.5, 0.70710677 / 0.7) },
        { "high-pass 20 Hz", GuardedBiquad::butterworthHighPass (20.0, rate) },
        { "high-pass 8 kHz", GuardedBiquad::butterworthHighPass (8000.0, rate) },
        { "low-pass 20 kHz", GuardedBiquad::butterworthLowPass (20000.0, rate) },
        { "low-pass 100 Hz", GuardedBiquad::butterworthLowPass (100.0, rate) },
        { "all-pass 150 Hz", { 0.98, -1.97, 1.0, 1.0, -1.97, 0.98 } },
    };

    for (const auto& [name, design] : designs)
    {
        GuardedBiquad section;
        section.setCoefficients (design);
        DirectForm reference (design);
        juce::Random random (11);
        auto largestError = 0.0;

        // Both filters run on without a reset for one second at 44.1 kHz, so an error that builds
        // up slowly at a low corner such as 10 Hz also counts.
        for (int i = 0; i < 44100; ++i)
        {
            const auto x = random.nextFloat() - 0.5f;
            largestError = std::max (largestError, std::abs ((double) section.processSample (x) - reference.process (x)));
        }
        EXPECT_LT (largestError, 1.0e-3) << name;
    }
}

// A jump of the coefficients leaves the section's output in the signal's range.
TEST (GuardedBiquad, ACornerJumpAfterALowCornerGivesNoBurst)
{
    constexpr double rate = 44100.0;
    const auto low = GuardedBiquad::lowShelf (10.0, rate, 0.70710677, 2.0 * 0.8408964);
    const auto high = GuardedBiquad::lowShelf (8000.0, rate, 0.70710677, 2.0 * 0.8408964);
    GuardedBiquad section;
    section.setCoefficients (low);

    auto loudest = 0.0f;
    for (int i = 0; i < 20 * 4096; ++i)
    {
        // Every 4096 samples the section gets the other design, beginning with the low one, while
        // its state carries over from the former coefficients.
        if (i % 4096 == 0)
            section.setCoefficients ((i / 4096) % 2 == 0 ? low : high);
        loudest = std::max (loudest, std::abs (section.processSample (i % 200 < 100 ? 1.0f : -1.0f)));
    }
    EXPECT_LT (loudest, 1.5f);
}

TEST (GuardedBiquad, PolesOutsideTheUnitCirclePassTheSignal)
{
    GuardedBiquad section;
    // The denominator 1 - 2.5/z + 1.5/z^2 has its poles at 1 and 1.5. The output must equal the
    // input exactly although b1 and b2 are not zero, so the numerator has to be left out too.
    section.setCoefficients ({ 1.0, 0.5, 0.25, 1.0, -2.5, 1.5 });
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (section.processSample ((float) (i % 7) - 3.0f), (float) (i % 7) - 3.0f) << i;
}

// Sections that share one section's coefficients run in lanes as each would
// alone.
TEST (GuardedBiquad, SectionsInLanesStepAsEachAlone)
{
    using pyx::simd::Float4;
    std::array<GuardedBiquad, 4> alone;
    for (auto& section : alone)
        section.setCoefficients (GuardedBiquad::lowShelf (300.0, 48000.0, 0.70710677, 2.0 * 0.8408964));

    Float4 state1, state2;
    juce::Random random (2);
    for (int n = 0; n < 100; ++n)
    {
        float x[4], y[4];
        for (auto& v : x)
            v = random.nextFloat() - 0.5f;
        // alone[0] lends its coefficients, while the lanes' state is held in state1 and state2.
        // Its own state must stay as it was, since lane 0 is compared with the same section's
        // processSample() just below.
        alone[0].processLanes (Float4::load (x), state1, state2).store (y);
        for (size_t l = 0; l < 4; ++l)
            ASSERT_EQ (y[l], alone[l].processSample (x[l])) << "lane " << l << ", step " << n;
    }
}

// A stereo block runs each channel as its own section's block would, the
// sections' coefficients differing, and leaves a channel alone while its
// section has none yet.
TEST (GuardedBiquad, AStereoBlockFiltersEachChannelAsItsSectionAlone)
{
    const auto low = GuardedBiquad::butterworthLowPass (900.0, 48000.0), high = GuardedBiquad::butterworthHighPass (300.0, 48000.0);
    const std::pair<const char*, bool> cases[] = { { "both designed", true }, { "right without coefficients", false } };

    for (const auto& [name, rightDesigned] : cases)
    {
        std::array<GuardedBiquad, 2> stereo, alone;
        for (auto* pair : { &stereo, &alone })
        {
            (*pair)[0].setCoefficients (low);
            if (rightDesigned)
                (*pair)[1].setCoefficients (high);
        }

        juce::Random random (5);
        // The odd length of 67 leaves a remainder for a loop that takes samples in twos or fours,
        // and three blocks in a row show that the state carries over between calls.
        for (int block = 0; block < 3; ++block)
        {
            std::array<std::array<float, 67>, 2> channels, expected;
            for (auto& channel : channels)
                for (auto& v : channel)
                    v = random.nextFloat() - 0.5f;
            expected = channels;

            GuardedBiquad::processStereo (stereo, channels[0].data(), channels[1].data(), 67);
            for (size_t c = 0; c < 2; ++c)
                alone[c].processBlock (expected[c].data(), 67);
            ASSERT_EQ (channels, expected) << name << ", block " << block;
        }
    }
}
