/*
 * Checks a compressor module sitting in the first insert slot of a test rack, from the slot's
 * eight generic controls through to the rows of the compressor inside it. Control values are set
 * on the slot's parameter block and reach the compressor when the rack processes a block, so the
 * tests that read rows process audio first. The last test compares two ways of rendering the same
 * input.
 */
#include "effects/rack/EffectTypes.h"
#include "effects/rack/dynamics/CompFxModule.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

using pyx::test::RackRig;

namespace
{
struct CompRig
{
    CompRig()
    {
        slot.setEffectType (pyx::effects::compressor);
        slot.getParameters().active->setValueNotifyingHost (1.0f);
    }

    // The cast is dereferenced unchecked, so it relies on the slot still holding a compressor.
    CompFxModule& module() { return *dynamic_cast<CompFxModule*> (slot.getModule()); }

    RackRig rig;
    // Refers into rig, which must therefore stay declared above it to be constructed first.
    FxModule& slot = *rig.rack.inserts[0];
};
} // namespace

TEST (CompFxModule, ANewCompressorStartsItsControlsAndTakesTheWholeMix)
{
    CompRig rig;
    auto& block = rig.slot.getParameters();

    // Normalised values of the six labelled controls; the two marked "-" have none checked. The
    // ratio's 0.15789473 is 3/19, and on a range from 1 to 20 that reads as 4.
    const float values[] = { 1.0f, 0.0f, 0.0f, 0.15789473f, 0.36363637f, 0.09909909f };
    const char* const labels[] = { "Comp. Threshold", "Comp. Auto Relase", "Comp. Makeup", "Comp. Ratio",
                                   "Comp. Release", "Comp. Attack", "-", "-" };

    for (size_t n = 0; n < 8; ++n)
    {
        if (n < 6)
        {
            EXPECT_NEAR (block.ctrl[n]->getValue(), values[n], 1.0e-7f) << n;
            EXPECT_NEAR (block.ctrl[n]->getDefaultValue(), values[n], 1.0e-7f) << n;
        }
        EXPECT_EQ (block.ctrl[n]->displayName, "Insert Fx 1 - " + juce::String (labels[n]));
    }

    EXPECT_EQ (block.dryWet->getValue(), 1.0f);
    EXPECT_EQ (block.dryWet->getDefaultValue(), 1.0f);

    auto& module = rig.module();
    const std::pair<PluginParameter*, float> reads[] = { { module.threshold, 0.0f }, { module.ratio, 4.0f },
                                                          { module.attack, 10.0f }, { module.release, 500.0f },
                                                          { module.makeup, 0.0f } };
    for (const auto& [own, real] : reads)
        EXPECT_NEAR (own->getRealValue(), real, 1.0e-4f) << own->getName (50);
}

TEST (CompFxModule, TheControlsReachTheCompressorsRows)
{
    CompRig rig;
    auto& block = rig.slot.getParameters();
    auto& compressor = rig.module().compressor;
    using Row = EffectCompressorGSSL::Row;

    rig.rig.process (0.1f, 64);
    // The control and the row use different curves for the same ratio. The cube root of 3/19 is
    // about 0.5405, and cubing it again gives 1 + 19 * 3/19 = 4.
    EXPECT_NEAR (compressor.getNormalisedValue (Row::ratio), std::cbrt (3.0f / 19.0f), 1.0e-6f) << "ratio 4 on a cubic row";
    EXPECT_NEAR ((double) compressor.getParameterValue (Row::attack), 10.0, 1.0e-4);
    EXPECT_NEAR ((double) compressor.getParameterValue (Row::release), 500.0, 1.0e-3);
    EXPECT_EQ (compressor.getNormalisedValue (Row::warmth), 0.5f) << "never set by the module";

    // The switch turns on strictly above one half, and the last pair shows that it also turns off
    // again.
    for (const auto& [value, on] : { std::pair { 0.5f, false }, std::pair { 0.51f, true }, std::pair { 0.2f, false } })
    {
        block.ctrl[1]->setValue (value);
        rig.rig.process (0.1f, 64);
        EXPECT_EQ ((bool) compressor.getParameterValue (Row::autoRelease), on) << value;
    }
}

TEST (CompFxModule, ModulatingAnUnusedControlRunsPerSampleWithTheSameResult)
{
    const auto render = [] (bool modulated)
    {
        CompRig rig;
        auto& block = rig.slot.getParameters();
        block.ctrl[0]->setValue (0.5f); // -20 dB: the compressor works
        // Control 7 is one of the two labelled "-", so forcing it active may change how the block
        // is run but not what is heard.
        block.ctrl[7]->forceActive = modulated;

        std::vector<float> out;
        for (int i = 0; i < 12; ++i)
        {
            // One loud block in three makes the compressor's gain keep moving, so a difference in
            // timing between the two paths would show.
            const auto buffer = rig.rig.process (i % 3 == 0 ? 0.9f : 0.2f);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
        }

        block.ctrl[7]->forceActive = false;
        return out;
    };

    const auto blockWise = render (false);
    const auto perSample = render (true);

    for (size_t i = 0; i < blockWise.size(); ++i)
        ASSERT_NEAR (perSample[i], blockWise[i], 1.0e-6f) << i;
}
