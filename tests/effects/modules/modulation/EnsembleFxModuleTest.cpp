/*
 * Checks the ensemble effect through the module that wraps it, inside a rack slot. The first test
 * sets the two variation controls, runs a silent block so that they reach the algorithm, and reads
 * voice rates and pans back from it. The second sends a sine through at a fully dry mix and
 * compares the output with a copy of the input.
 */
#include "effects/modules/modulation/ModulationModuleRig.h"
#include "effects/rack/algorithms/EffectDecaMod.h"

#include <gtest/gtest.h>

using pyx::test::ModulationModuleRig;

TEST (EnsembleFxModule, TheVariationsSpreadTheRatesAndThePanning)
{
    struct Case
    {
        // Voice 1 sits at 0.5 * (1 - panSpread), so 0.5 gives 0.25. The rates are level at a
        // rateSpread of 0.5 and span a factor of ten at 0 and at 1.
        float rateSpread, panSpread;
        float slowest, fastest; // of one side, as multiples of the rate
        float panOfVoice1;
    };

    const Case cases[] = {
        { 0.5f, 0.0f, 1.0f, 1.0f, 0.5f },
        { 1.0f, 1.0f, 1.0f, 10.0f, 0.0f },
        { 0.0f, 0.5f, 0.1f, 1.0f, 0.25f },
    };

    for (const auto& c : cases)
    {
        ModulationModuleRig rig (pyx::effects::ensemble);
        rig.setControl (5, c.rateSpread);
        rig.setControl (6, c.panSpread);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        rig.process (buffer);

        const auto& ensemble = dynamic_cast<const EffectDecaMod&> (rig.module->getAlgorithm());
        const auto rate = (float) rig.row (EffectDecaMod::rateRow);
        EXPECT_NEAR (rate, 0.7f, 1.0e-3f);

        for (int side = 0; side < 2; ++side)
        {
            EXPECT_NEAR (ensemble.getVoiceRate (5 * side), rate, 1.0e-5f);
            // Voice 4 falls below or above voice 0 depending on the spread, hence min and max: at
            // a spread of 0 it runs at 0.07 Hz against 0.7 Hz.
            EXPECT_NEAR (std::min (ensemble.getVoiceRate (5 * side), ensemble.getVoiceRate (5 * side + 4)), c.slowest * rate, 1.0e-4f);
            EXPECT_NEAR (std::max (ensemble.getVoiceRate (5 * side), ensemble.getVoiceRate (5 * side + 4)), c.fastest * rate, 1.0e-4f);
            EXPECT_EQ (ensemble.getVoicePan (5 * side), (float) side) << "the first voice of a side sits at its edge";
        }

        EXPECT_NEAR (ensemble.getVoicePan (1), c.panOfVoice1, 1.0e-6f);
        EXPECT_NEAR (ensemble.getVoicePan (6), 1.0f - c.panOfVoice1, 1.0e-6f);

        if (c.rateSpread == 0.5f)
            for (int voice = 1; voice < EffectDecaMod::numVoices; ++voice)
                EXPECT_EQ (ensemble.getVoiceRate (voice), ensemble.getVoiceRate (0)) << voice;
    }
}

// The dry signal is the slot's: with the module's own mix at full wet, a
// Dry/Wet of 0 returns the input unchanged while the lines keep filling.
TEST (EnsembleFxModule, AllWetFromTheAlgorithmLeavesTheMixToTheSlot)
{
    ModulationModuleRig rig (pyx::effects::ensemble);
    rig.block.dryWet->setValueNotifyingHost (0.0f);
    // Sample 0 is compared as well, so the mix has to be fully dry from the start of the block; it
    // is therefore set before this call.
    rig.module->prepareToPlay (pyx::test::RackRig::sampleRate, pyx::test::RackRig::blockSize);

    juce::AudioBuffer<float> buffer (2, 256);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, std::sin (0.05f * (float) i));
    const auto input = buffer;
    rig.process (buffer);

    for (const auto i : { 0, 100, 255 })
        EXPECT_NEAR (buffer.getSample (0, i), input.getSample (0, i), 1.0e-5f) << i;
}
