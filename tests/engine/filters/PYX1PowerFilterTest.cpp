/*
 * Checks a filter built from two ladders and set up by a mode and a pole count. Noise runs show
 * which ladder's state a configuration touches, sine gains show the response that comes out, and a
 * last test compares a gliding block with short held ones. By the expected gains, mode 0 is a
 * low-pass, mode 1 a high-pass and mode 2 a band-pass.
 */
#include "engine/filters/PYX1PowerFilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

using namespace pyx::test;

namespace
{
// Compares the left lanes alone, which is enough here because runNoise feeds the filter a single
// signal.
bool isZero (const PYX1PowerFilter::Ladder& l)
{
    return l.s1.left() == 0.0f && l.s2.left() == 0.0f && l.s3.left() == 0.0f && l.s4.left() == 0.0f && l.s4Prev.left() == 0.0f;
}

bool sameState (const PYX1PowerFilter::Ladder& a, const PYX1PowerFilter::Ladder& b)
{
    return a.s1.left() == b.s1.left() && a.s2.left() == b.s2.left() && a.s3.left() == b.s3.left() && a.s4.left() == b.s4.left() && a.s4Prev.left() == b.s4Prev.left();
}

void runNoise (PYX1PowerFilter& filter, float resonance)
{
    prepareFilterAt (filter, 48000.0f, 1500.0f, resonance);
    runFilter (filter, whiteNoise (4096), 1500.0f, resonance);
}
} // namespace

TEST (PYX1PowerFilter, BandPassRunsLadderAAlone)
{
    for (int poles : { 2, 4 })
    {
        PYX1PowerFilter filter (2, poles);
        runNoise (filter, 20.0f);
        // An exact zero after 4096 samples of noise means that no signal reached ladder B.
        EXPECT_TRUE (isZero (filter.ladderB)) << filter.name;
        EXPECT_FALSE (isZero (filter.ladderA)) << filter.name;
    }
}

TEST (PYX1PowerFilter, TwoAndFourPolesShareLadderAAndDifferInTheirTaps)
{
    for (int mode : { 0, 1 })
    {
        PYX1PowerFilter twoPole (mode, 2), fourPole (mode, 4);
        runNoise (twoPole, 20.0f);
        runNoise (fourPole, 20.0f);
        // The comparison is exact, so the pole count must not enter ladder A's arithmetic at all,
        // not even as a rounding difference.
        EXPECT_TRUE (sameState (twoPole.ladderA, fourPole.ladderA)) << mode;
        EXPECT_FALSE (sameState (twoPole.ladderB, fourPole.ladderB)) << mode;
    }
}

TEST (PYX1PowerFilter, ModesAndPolesShapeTheResponse)
{
    struct Range
    {
        float low, high;
    };
    // Gains are taken at 100 Hz and 10 kHz around a 1 kHz cutoff. A range of 0.9 to 1.1 marks a
    // passing side and a low ceiling a stopping side, so mode 0 passes below, mode 1 above and
    // mode 2 on neither side.
    const struct
    {
        int mode, poles;
        Range decadeBelow, decadeAbove;
    } cases[] = {
        { 0, 2, { 0.9f, 1.1f }, { 0.0f, 0.05f } },
        { 0, 4, { 0.9f, 1.1f }, { 0.0f, 0.002f } },
        { 1, 2, { 0.0f, 0.01f }, { 0.9f, 1.1f } },
        { 1, 4, { 0.0f, 0.03f }, { 0.9f, 1.1f } },
        { 2, 2, { 0.0f, 0.1f }, { 0.0f, 0.2f } },
        { 2, 4, { 0.0f, 0.01f }, { 0.0f, 0.03f } },
    };

    // A low level keeps the ladders' shapers in their linear range.
    constexpr float rate = 48000.0f, cutoff = 1000.0f, resonance = 0.25f, level = 0.1f;
    for (const auto& c : cases)
    {
        PYX1PowerFilter filter (c.mode, c.poles);
        const float below = sineGain (filter, rate, cutoff / 10.0f, cutoff, resonance, level);
        const float above = sineGain (filter, rate, cutoff * 10.0f, cutoff, resonance, level);
        EXPECT_GE (below, c.decadeBelow.low) << filter.name;
        EXPECT_LE (below, c.decadeBelow.high) << filter.name;
        EXPECT_GE (above, c.decadeAbove.low) << filter.name;
        EXPECT_LE (above, c.decadeAbove.high) << filter.name;

        // Small gains on both sides would also suit a filter that passes nothing, so the band-pass
        // must in addition exceed twice the larger of them at its cutoff.
        if (c.mode == 2)
        {
            const float centre = sineGain (filter, rate, cutoff, cutoff, resonance, level);
            EXPECT_GT (centre, 2.0f * std::max (below, above)) << filter.name;
        }
    }
}

// A block whose controls glide refreshes the coefficients every eighth
// sample inside the block; it must come out as the same samples run as
// eight-sample blocks held at the controls of each refresh.
TEST (PYX1PowerFilter, RefreshInsideABlockMatchesBlocksHeldAtEachRefresh)
{
    constexpr int length = 256, span = SynthFilter::samplesPerRefresh;
    const auto input = whiteNoise (length, 7);
    Signal cutoffs (length), resonances (length);
    for (int i = 0; i < length; ++i)
    {
        cutoffs[(size_t) i] = 300.0f + 30.0f * (float) i;
        resonances[(size_t) i] = 0.25f + 0.15f * (float) i;
    }

    for (int mode : { 0, 1, 2 })
        for (int poles : { 2, 4 })
        {
            PYX1PowerFilter gliding (mode, poles), held (mode, poles);
            prepareFilterAt (gliding, 48000.0f, cutoffs[0], resonances[0]);
            prepareFilterAt (held, 48000.0f, cutoffs[0], resonances[0]);

            auto glided = input;
            gliding.process (glided.data(), cutoffs.data(), resonances.data(), length);

            auto expected = input;
            for (int start = 0; start < length; start += span)
            {
                // Holds the controls that the gliding block has at its refresh sample. The second
                // sub-block starts at sample 8, so it runs at 300 + 30 * 8 = 540 Hz and resonance
                // 0.25 + 0.15 * 8 = 1.45.
                const Signal c ((size_t) span, cutoffs[(size_t) start]), r ((size_t) span, resonances[(size_t) start]);
                held.process (expected.data() + start, c.data(), r.data(), span);
            }
            expectMatches (glided, expected, gliding.name);
        }
}
