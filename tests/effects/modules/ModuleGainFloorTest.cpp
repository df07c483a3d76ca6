/*
 * Runs effect modules in a rack slot and checks what their input and output gains do to the
 * signal. One helper drives noise through a freshly built module with one gain at normalised 0 and
 * returns the loudest sample of the later half; the first test demands exactly zero from it for
 * either gain. The second test plays a constant 0.1 through dry modules, so the settled output
 * over the input is the product of the two gains.
 */
#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

using pyx::test::RackRig;

namespace
{
// The loudest sample of a second of noise through a module of the type with
// the slot gain at its "-inf" end, after a first second for the glides.
float loudestAtTheGainFloor (int type, FloatParameterMod* FxModule::ParameterBlock::*gain)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    auto& block = slot.getParameters();
    auto module = createEffectModule (slot, block, type);
    (block.*gain)->setValue (0.0f);
    module->prepareToPlay (44100.0, 512);

    juce::Random random (1);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    auto loudest = 0.0f;
    // 88200 / 512 gives 172 blocks. Blocks 86 to 171 are measured; the 86 before them let a
    // gliding gain arrive, since the result is compared with exactly 0.
    for (int b = 0; b < 2 * 44100 / 512; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        module->processBlock (buffer, midi);
        if (b >= 44100 / 512)
            loudest = std::max (loudest, buffer.getMagnitude (0, 512));
    }
    return loudest;
}
} // namespace

TEST (EffectModules, TheGainFloorOfTheReverbsDimExpTheDelaysAndTheConvolutionIsSilence)
{
    using namespace pyx::effects;
    // The gains travel as pointers to members because the block they belong to is built inside the
    // helper, anew for each call.
    for (const auto type : { hall, plate, lumivex, dimensionExpander, delay, pingPong, dualDelay, convolution })
        for (const auto gain : { &FxModule::ParameterBlock::inputGain, &FxModule::ParameterBlock::outputGain })
            EXPECT_EQ (loudestAtTheGainFloor (type, gain), 0.0f)
                << effectTypeNames[type] << (gain == &FxModule::ParameterBlock::inputGain ? " input" : " output");
}

// The slot gains of these modules act by the decibels their controls show:
// 0 dB passes the signal unchanged, +12 dB multiplies it by 3.98.
TEST (EffectModules, TheLumivexPlateAndConvolutionGainsFollowTheirDecibels)
{
    struct Row
    {
        float inputDb, outputDb, factor;
    };
    const Row rows[] = { { 0.0f, 0.0f, 1.0f }, { 12.0f, 0.0f, 3.981072f }, { 0.0f, 12.0f, 3.981072f } };

    using namespace pyx::effects;
    for (const auto type : { lumivex, plate, convolution })
        for (const auto& row : rows)
        {
            RackRig rig;
            auto& slot = *rig.rack.inserts[0];
            auto& block = slot.getParameters();
            auto module = createEffectModule (slot, block, type);
            // Dry, so that the effect itself stays out of the result and the gains alone scale the
            // constant.
            block.dryWet->setValue (0.0f);
            block.inputGain->setValue (block.inputGain->realToNormalised (row.inputDb));
            block.outputGain->setValue (block.outputGain->realToNormalised (row.outputDb));
            module->prepareToPlay (44100.0, 512);

            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            for (int b = 0; b < 20; ++b) // past any glide
            {
                for (int c = 0; c < 2; ++c)
                    juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.1f, 512);
                module->processBlock (buffer, midi);
            }
            // The last sample of the twentieth block, 10240 samples in: +12 dB on either side
            // turns 0.1 into 0.3981.
            EXPECT_NEAR (buffer.getSample (0, 511), 0.1f * row.factor, 1.0e-5f)
                << effectTypeNames[type] << " in " << row.inputDb << " dB, out " << row.outputDb << " dB";
        }
}
