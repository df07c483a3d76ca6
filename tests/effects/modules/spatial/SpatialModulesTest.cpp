/*
 * Runs the disperser and the dimension expander on one insert slot's parameter block and checks
 * the audio they return. Building a module on the block already writes its start values and
 * control names, so those are read before any audio runs. After that the order is controls,
 * prepareToPlay, then blocks processed in place. The checks rest on exact properties such as pole
 * counts, kept energy and a cancelling sum, not on stored reference audio.
 */
#include "effects/modules/spatial/DisperserFxModule.h"
#include "effects/modules/spatial/Pyxv2dimensionExpanderAudioProcessor.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

using pyx::test::RackRig;

namespace
{
// Refills both channels before each block, because processBlock overwrites the buffer in place.
// The noise lies between -0.5 and 0.5.
void runNoise (EffectModule& module, int blocks, juce::Random& random, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        module.processBlock (buffer, midi);
    }
}
} // namespace

TEST (DisperserFxModule, TheFirstControlSetsTheLeftCascadesPolesOnly)
{
    RackRig rig;
    auto& block = rig.rack.inserts[0]->getParameters();
    DisperserFxModule disperser (block);
    EXPECT_FLOAT_EQ (block.ctrl[0]->getValue(), 0.35f);
    EXPECT_FLOAT_EQ (block.ctrl[1]->getValue(), 0.21f);
    EXPECT_FLOAT_EQ (block.ctrl[2]->getValue(), 0.513f);
    EXPECT_EQ (block.ctrl[0]->displayName, "Insert Fx 1 - Num Poles");
    disperser.prepareToPlay (44100.0, 256);

    juce::Random random (3);
    juce::AudioBuffer<float> buffer (2, 256);
    // The expected count runs linearly from 20 to 80: 0.35 gives 20 + 0.35 * 60 = 41. The right
    // cascade stays at 40 throughout, so a mix-up of the two sides would show.
    for (const auto& [control, poles] : { std::pair<float, int> { 0.0f, 20 }, { 1.0f, 80 }, { 0.35f, 41 } })
    {
        block.ctrl[0]->setValue (control);
        runNoise (disperser, 1, random, buffer);
        EXPECT_EQ (disperser.left.numPoles, poles) << control;
        EXPECT_EQ (disperser.right.numPoles, 40) << control;
    }
}

// The cascade is an all-pass: a click comes out smeared in time, its peak
// lower, its energy kept; the frequency control moves the smear.
TEST (DisperserFxModule, AClickIsSmearedWithItsEnergyKept)
{
    // Each call builds its own rig and module, so no filter state or glide passes from one
    // frequency to the other.
    const auto clickThrough = [] (float frequencyControl)
    {
        RackRig rig;
        auto& block = rig.rack.inserts[0]->getParameters();
        DisperserFxModule disperser (block);
        block.dryWet->setValue (1.0f);
        block.ctrl[1]->setValue (frequencyControl);
        block.ctrl[2]->setValue (0.0f); // the least resonance
        disperser.prepareToPlay (44100.0, 256);

        juce::AudioBuffer<float> buffer (2, 256), out (2, 8192);
        juce::MidiBuffer midi;
        // 40 silent blocks let the controls settle, then 32 blocks of 256 samples fill the 8192
        // recorded ones.
        for (int b = 0; b < 40 + 8192 / 256; ++b)
        {
            buffer.clear();
            if (b == 40) // after the controls' glides
                buffer.setSample (0, 0, 1.0f);
            disperser.processBlock (buffer, midi);
            // The click enters at sample 0 of block 40 and so lands at index 0 of the recording.
            // Just channel 0 is filled, so the checks must not read channel 1.
            if (b >= 40)
                out.copyFrom (0, (b - 40) * 256, buffer, 0, 0, 256);
        }
        return out;
    };

    const auto low = clickThrough (0.21f), high = clickThrough (0.8f);
    // The squared RMS times the sample count is the sum of the squares, which is 1 for a single
    // sample of 1.
    for (const auto* out : { &low, &high })
        EXPECT_NEAR (std::pow (out->getRMSLevel (0, 0, 8192), 2.0f) * 8192.0f, 1.0f, 0.1f) << "energy kept";
    EXPECT_LT (low.getMagnitude (0, 0, 8192), 0.9f) << "smeared";

    auto difference = 0.0f;
    for (int i = 0; i < 8192; ++i)
        difference = std::max (difference, std::abs (low.getSample (0, i) - high.getSample (0, i)));
    EXPECT_GT (difference, 0.1f) << "the corner moves the smear";
}

TEST (Pyxv2dimensionExpanderAudioProcessor, TheSumOfBothSidesCarriesNoWetSignal)
{
    RackRig rig;
    auto& block = rig.rack.inserts[0]->getParameters();
    Pyxv2dimensionExpanderAudioProcessor expander (block);
    EXPECT_EQ (block.ctrl[0]->displayName, "Insert Fx 1 - Expander LFO Sweep");
    EXPECT_EQ (block.ctrl[2]->displayName, "Insert Fx 1 - Expander Delay Length");
    EXPECT_NEAR (block.ctrl[1]->getValue(), 0.120603f, 1.0e-5f);
    EXPECT_NEAR (block.ctrl[2]->getValue(), 0.5714286f, 1.0e-5f);

    block.ctrl[0]->setValue (1.0f); // full sweep
    // At half mix the left output is 0.5 * L + w and the right one 0.5 * R - w, so their sum is
    // 0.5 * (L + R) whatever w is.
    block.dryWet->setValue (0.5f);
    expander.prepareToPlay (48000.0, 256);

    juce::Random random (5);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    auto widened = 0.0;
    for (int b = 0; b < 200; ++b)
    {
        juce::AudioBuffer<float> input (2, 256);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                input.setSample (c, i, random.nextFloat() - 0.5f);
        // The expander works in place, so the dry input is kept apart for the comparison.
        buffer.makeCopyOf (input);
        expander.processBlock (buffer, midi);
        // Block 19 starts at sample 19 * 256 = 4864, the first block start past the 4800 samples
        // that 100 ms take at 48 kHz.
        if (b < 19) // the fade-in of the first 100 ms
            continue;

        for (int i = 0; i < 256; ++i)
        {
            // The mix halves the dry sides; the wet parts cancel in the sum.
            const auto drySum = 0.5f * (input.getSample (0, i) + input.getSample (1, i));
            ASSERT_NEAR (buffer.getSample (0, i) + buffer.getSample (1, i), drySum, 1.0e-5f) << b << " " << i;
            const auto wet = buffer.getSample (0, i) - 0.5f * input.getSample (0, i);
            widened += (double) wet * wet;
        }
    }
    // Without this an expander that adds nothing would pass too, as its sum is also free of wet
    // signal.
    EXPECT_GT (widened, 1.0) << "the sides did get a wet signal";
}
