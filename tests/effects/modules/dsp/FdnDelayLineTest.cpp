/*
 * Feeds the same random samples to four lines ticked together in a bank and to four equal lines
 * processed one by one, and requires exactly equal outputs at each tick. Halfway through, the
 * settings are swapped between lanes, and at the end the lines' stored state is compared.
 */
#include "effects/modules/dsp/FdnDelayLine.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>

// Lines of different rings, lengths (whole, fractional and the whole ring)
// and gains in a bank of lanes tick as each would alone, also after their
// settings change.
TEST (FdnDelayLine, ABankTicksAsItsLinesAlone)
{
    using pyx::simd::Float4;
    std::array<FdnDelayLine, 4> banked, alone;
    const int sizes[] = { 8, 13, 8, 30 };
    const float lengths[] = { 2.5f, 1.0f, 8.0f, 17.9f }, gains[] = { 0.5f, -0.9f, 1.0f, 0.25f };
    std::array<FdnDelayLine*, 4> lanes;
    for (size_t l = 0; l < 4; ++l)
    {
        for (auto* line : { &banked[l], &alone[l] })
        {
            line->prepare (sizes[l]);
            line->setLength (lengths[l]);
            line->feedbackGain = gains[l];
        }
        lanes[l] = &banked[l];
    }

    FdnDelayLine::Bank<Float4> bank (lanes.data());
    juce::Random random (9);
    for (int n = 0; n < 100; ++n)
    {
        if (n == 50)
        {
            for (size_t l = 0; l < 4; ++l)
                for (auto* line : { &banked[l], &alone[l] })
                {
                    // Lengths and gains are handed out in reverse, so lane 0, prepared with 8, now
                    // gets 17.9: a length beyond its ring has to act the same in the bank.
                    line->setLength (lengths[3 - l]);
                    line->feedbackGain = gains[3 - l];
                }
            bank.readSettings();
        }

        float x[4], y[4];
        for (auto& v : x)
            v = random.nextFloat() - 0.5f;
        bank.tick (Float4::load (x)).store (y);
        for (size_t l = 0; l < 4; ++l)
            ASSERT_EQ (y[l], alone[l].process (x[l])) << "lane " << l << ", tick " << n;
    }

    // save() comes before the comparison because the members of the banked lines are read directly
    // below.
    bank.save();
    for (size_t l = 0; l < 4; ++l)
    {
        EXPECT_EQ (banked[l].writeIndex, alone[l].writeIndex);
        EXPECT_EQ (banked[l].lastOutput, alone[l].lastOutput);
    }
}
