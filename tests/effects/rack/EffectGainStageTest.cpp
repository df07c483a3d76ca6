#include "effects/rack/EffectGainStage.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <utility>

using pyx::test::RackRig;

namespace
{
// Takes the value in the parameter's own unit, such as dB or percent, and converts it to the 0 to
// 1 range that the notifying setter expects.
void setReal (PluginParameter& parameter, float real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (real));
}

struct GainStageRig
{
    GainStageRig() { stage.prepareToPlay (RackRig::sampleRate, RackRig::blockSize); }

    // One block of a constant input through the stage around an effect that
    // triples its signal.
    juce::AudioBuffer<float> process (float input, int numSamples = RackRig::blockSize)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, numSamples);

        // The stage keeps the dry signal apart from the wet buffer it returns, so the gain of 3
        // touches the wet part alone.
        auto& wet = stage.processInput (buffer);
        wet.applyGain (3.0f);
        stage.processOutput (buffer);
        return buffer;
    }

    RackRig rig;
    // Members are built in the order they are declared: the block refers into the rig and the
    // stage is built on the block, so these three lines must keep their order.
    FxModule::ParameterBlock& block = rig.rack.inserts[0]->getParameters();
    EffectGainStage stage { block };
};
} // namespace

TEST (EffectGainStage, InputGainMixAndOutputGainShapeTheEffect)
{
    struct Case
    {
        float inputDb, dryWet, outputDb, expected; // input 1, the effect triples
    };

    // Third row: half of 1 plus half of 3 is 2, and -6.0206 dB halves it to 1. Fourth row: 6.0206
    // dB doubles the input, giving 2 * 1.5 = 3. Last row: 10 to the power of -61 / 20 is 0.000891.
    const Case cases[] = {
        { 0.0f, 100.0f, 0.0f, 3.0f },
        { 0.0f, 0.0f, 0.0f, 1.0f },
        { 0.0f, 50.0f, -6.0206f, 1.0f },
        { 6.0206f, 25.0f, 0.0f, 2.0f * (0.75f + 0.25f * 3.0f) },
        { -61.0f, 0.0f, 0.0f, 0.000891f }, // the floor reads "-inf" but is not silence
    };

    for (const auto& c : cases)
    {
        GainStageRig stage;
        setReal (*stage.block.inputGain, c.inputDb);
        setReal (*stage.block.dryWet, c.dryWet);
        setReal (*stage.block.outputGain, c.outputDb);
        // The rig has already prepared the stage with the former values. Preparing again takes the
        // new ones at once, so sample 0 is not caught in a glide.
        stage.stage.prepareToPlay (RackRig::sampleRate, RackRig::blockSize);

        const auto out = stage.process (1.0f);
        // The tolerance scales with the expected value; a fixed one of 0.001 would let silence
        // pass for the last row.
        EXPECT_NEAR (out.getSample (0, 0), c.expected, c.expected * 1.0e-3f) << c.inputDb << " " << c.dryWet;
        EXPECT_NEAR (out.getSample (1, 511), c.expected, c.expected * 1.0e-3f);
    }
}

TEST (EffectGainStage, ChangesGlideOverATenthOfASecondAndZeroModulationChangesNothing)
{
    GainStageRig stage;
    // Set after the rig's prepare and with no further one, so the stage has to glide to the new
    // gain.
    setReal (*stage.block.outputGain, -61.0f);

    std::vector<float> out;
    for (int block = 0; block < 10; ++block)
    {
        const auto part = stage.process (1.0f);
        for (int i = 0; i < part.getNumSamples(); ++i)
            out.push_back (part.getSample (0, i));
    }

    const auto floor = EffectGainStage::gainOf (-61.0f);
    // The glide is linear in gain, not in dB: half way from 1 to about 0.0009 is about 0.5004,
    // times 3 is about 1.501.
    EXPECT_NEAR (out[2400], 3.0f + (floor - 1.0f) * 3.0f * 0.5f, 1.0e-3f) << "half way through 4800 samples";
    EXPECT_NEAR (out[4800], 3.0f * floor, 1.0e-6f);

    auto& dryWet = *stage.block.dryWet;
    dryWet.useCount = 1;
    dryWet.modulationBuffer.setSize (1, RackRig::blockSize);
    dryWet.modulationBuffer.clear();
    // clear() also marks the buffer as cleared. Asking for a write pointer takes that mark away,
    // so the zeros count as real modulation data.
    dryWet.modulationBuffer.getWritePointer (0); // holds zeros for this block
    EXPECT_NEAR (stage.process (1.0f).getSample (0, 100), 3.0f * floor, 1.0e-6f);
}

TEST (EffectGainStage, TheFadeInGlideStartsSilentKeepsItsRampsOnPrepareAndTakesLongerBlocks)
{
    GainStageRig rig;
    // A second stage on the same block, since the rig's own one uses the default glide.
    EffectGainStage stage { rig.block, EffectGainStage::Glide::fadeInOver256Samples };
    stage.prepareToPlay (RackRig::sampleRate, RackRig::blockSize);

    const auto process = [&stage] (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, numSamples);

        stage.processInput (buffer).applyGain (3.0f);
        stage.processOutput (buffer);
        return buffer;
    };

    const auto first = process (4 * RackRig::blockSize); // longer than prepared
    EXPECT_EQ (first.getSample (0, 0), 0.0f) << "from silence";
    EXPECT_LT (first.getSample (1, 128), 1.0f);
    EXPECT_NEAR (first.getSample (1, 300), 3.0f, 1.0e-5f) << "there after 256 samples";

    setReal (*rig.block.inputGain, -6.0f);
    stage.prepareToPlay (RackRig::sampleRate, RackRig::blockSize);
    const auto second = process (RackRig::blockSize);
    // The block starts at the old 3.0 and comes down to 3 * 0.5011872, about 1.504, within the 256
    // samples; -6 dB is a factor of 0.5011872.
    EXPECT_NEAR (second.getSample (0, 0), 3.0f, 1.0e-3f) << "a prepare does not jump to the new gain";
    EXPECT_NEAR (second.getSample (0, 300), 3.0f * 0.5011872f, 1.0e-5f);
}

// Gains and mix all start at 0 on the first prepare: around an effect that
// triples, a full-wet stage gives r * (1 + 2r) * r at the ramp's share r.
TEST (EffectGainStage, TheGlidesFromSilenceFadeGainsAndMixInOnTheFirstPrepareOnly)
{
    const std::pair<EffectGainStage::Glide, int> glides[] = {
        { EffectGainStage::Glide::tenthOfASecondFromSilence, 4800 }, // at 48 kHz
        { EffectGainStage::Glide::over256SamplesFromSilence, 256 },
    };

    for (const auto& [glide, length] : glides)
    {
        GainStageRig rig;
        EffectGainStage stage { rig.block, glide };
        const auto process = [&stage]
        {
            // 5000 samples hold the longer glide of 4800 whole, so a single call shows both its
            // course and its end.
            juce::AudioBuffer<float> buffer (2, 5000);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, 5000);

            stage.processInput (buffer).applyGain (3.0f);
            stage.processOutput (buffer);
            return buffer;
        };

        stage.prepareToPlay (RackRig::sampleRate, RackRig::blockSize);
        const auto first = process();
        for (const auto i : { 0, length / 4, length / 2, length * 5 / 6 })
        {
            // Worked out from the whole sample index, so the rounding of 256 * 5 / 6 to 213 does
            // no harm. At r = 0.5 the input is halved, the mix gives 0.5 + 0.5 * 3 = 2 and the
            // output is halved again: 0.5.
            const auto share = (float) i / (float) length;
            EXPECT_NEAR (first.getSample (0, i), share * (1.0f + 2.0f * share) * share, 1.0e-4f) << length << " " << i;
        }
        EXPECT_NEAR (first.getSample (1, length), 3.0f, 1.0e-5f) << length;

        // No parameter has changed since, so 3.0 at sample 0 shows that the ramps do not start
        // from 0 again.
        stage.prepareToPlay (RackRig::sampleRate, RackRig::blockSize);
        EXPECT_NEAR (process().getSample (0, 0), 3.0f, 1.0e-5f) << length << ": a later prepare jumps";
    }
}
