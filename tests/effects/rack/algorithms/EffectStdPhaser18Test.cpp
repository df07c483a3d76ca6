/*
 * Feeds the same noise to two identically set phasers, one through processStereo and one through
 * process, and requires the mono output to equal the stereo left channel exactly.
 */
#include "effects/rack/algorithms/EffectStdPhaser18.h"

#include <gtest/gtest.h>

namespace
{
EffectStdPhaser18 phaserAt (double rate)
{
    EffectStdPhaser18 phaser;
    phaser.setParameterValue (EffectStdPhaser18::feedbackRow, 70.0);
    phaser.setParameterValue (EffectStdPhaser18::rateRow, 3.0);
    phaser.setParameterValue (EffectStdPhaser18::stagesRow, 8);
    phaser.setParameterValue (EffectStdPhaser18::dryWetRow, 50.0);
    phaser.setSampleRate (rate);
    return phaser;
}
} // namespace

// One channel runs the left half of the stereo phaser: the same LFO, the same
// recalculation, the left chain.
TEST (EffectStdPhaser18, OneChannelIsTheLeftHalfOfTheStereoPass)
{
    auto stereo = phaserAt (44100.0);
    auto mono = phaserAt (44100.0);
    juce::Random random (9);
    std::array<float, 100> left {}, right {}, single {};

    // Both phasers live across all 50 blocks, so a difference in the state they carry would show
    // up in a later block even if the first one matches.
    for (int block = 0; block < 50; ++block)
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            // The right channel gets noise of its own, so any leak from it into the left chain
            // would break the equality.
            left[i] = single[i] = random.nextFloat() - 0.5f;
            right[i] = random.nextFloat() - 0.5f;
        }
        stereo.processStereo (left.data(), right.data(), (int) left.size(), {}, false);
        mono.process (single.data(), (int) single.size(), {});

        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_EQ (single[i], left[i]) << block << " " << i;
    }
}
