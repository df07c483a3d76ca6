#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using pyx::test::RackRig;

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;

// A module of the type in the first insert of a rack, all dry, so that what
// comes out is the input times the input and output gains.
struct DryModule
{
    explicit DryModule (int type)
        : module (createEffectModule (slot, block, type))
    {
        block.dryWet->setValue (0.0f);
    }

    // The next n samples of a constant 1 on both channels, left channel.
    std::vector<float> play (int n)
    {
        std::vector<float> out;
        juce::MidiBuffer midi;
        while ((int) out.size() < n)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, blockSize);
            module->processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        }
        out.resize ((size_t) n);
        return out;
    }

    RackRig rig;
    FxModule& slot = *rig.rack.inserts[0];
    FxModule::ParameterBlock& block = slot.getParameters();
    std::unique_ptr<EffectModule> module;
};
} // namespace

// Input and output gain rise from 0 after the first prepare, over 100 ms
// (the expander's input over 256 samples) or, for the plate and the
// convolution, both over 256 samples, so half way their product passes a
// quarter (a half). A later prepare, as after a load, starts at the gains as
// they stand then.
TEST (EffectModules, AFreshModuleFadesInFromSilenceOnlyAfterItsFirstPrepare)
{
    struct Case
    {
        int type, fadeLength;
        float halfWayProduct;
    };

    using namespace pyx::effects;
    const Case cases[] = { { lumivex, 4410, 0.25f }, { dimensionExpander, 4410, 0.5f }, { delay, 4410, 0.25f },
                           { pingPong, 4410, 0.25f }, { dualDelay, 4410, 0.25f },      { plate, 256, 0.25f },
                           { convolution, 256, 0.25f } };
    for (const auto& c : cases)
    {
        DryModule dry (c.type);
        dry.module->prepareToPlay (rate, blockSize);
        const auto first = dry.play (5000);
        EXPECT_EQ (first[0], 0.0f) << effectTypeNames[c.type];
        EXPECT_NEAR (first[(size_t) c.fadeLength / 2], c.halfWayProduct, 1.0e-3f) << effectTypeNames[c.type];
        EXPECT_LT (first[(size_t) c.fadeLength - 2], 1.0f) << effectTypeNames[c.type];
        EXPECT_NEAR (first[(size_t) c.fadeLength], 1.0f, 1.0e-5f) << effectTypeNames[c.type];

        dry.block.inputGain->setValue (dry.block.inputGain->realToNormalised (-6.0f));
        dry.module->prepareToPlay (rate, blockSize);
        EXPECT_NEAR (dry.play (1)[0], std::pow (10.0f, -6.0f / 20.0f), 1.0e-5f) << effectTypeNames[c.type] << " prepared again";
    }
}

// Once faded in, the plate's and the convolution's gains and mix glide to a
// new setting over 256 samples at any rate.
TEST (EffectModules, ThePlateAndTheConvolutionGlideTheirGainsOver256Samples)
{
    using namespace pyx::effects;
    for (const auto type : { plate, convolution })
        for (const auto sampleRate : { 44100.0, 96000.0 })
        {
            DryModule dry (type);
            dry.module->prepareToPlay (sampleRate, blockSize);
            dry.play (blockSize);

            dry.block.outputGain->setValue (dry.block.outputGain->realToNormalised (-6.0f));
            const auto glide = dry.play (300);
            const auto target = std::pow (10.0f, -6.0f / 20.0f);
            EXPECT_NEAR (glide[128], 1.0f + (target - 1.0f) * 0.5f, 1.0e-4f) << effectTypeNames[type] << " at " << sampleRate;
            EXPECT_NEAR (glide[256], target, 1.0e-6f) << effectTypeNames[type] << " at " << sampleRate;
        }
}

// The disperser starts at its gains and glides to a new one over 10 ms.
TEST (EffectModules, TheDisperserGlidesItsGainsOverTenMilliseconds)
{
    DryModule dry (pyx::effects::disperser);
    dry.module->prepareToPlay (rate, blockSize);
    EXPECT_NEAR (dry.play (1)[0], 1.0f, 1.0e-5f) << "no fade-in";

    dry.block.inputGain->setValue (dry.block.inputGain->realToNormalised (-6.0f));
    const auto glide = dry.play (600);
    const auto target = std::pow (10.0f, -6.0f / 20.0f);
    EXPECT_NEAR (glide[0], 1.0f, 1.0e-3f);
    EXPECT_NEAR (glide[220], 1.0f + (target - 1.0f) * 220.0f / 441.0f, 1.0e-3f);
    EXPECT_NEAR (glide[441], target, 1.0e-5f);
}
