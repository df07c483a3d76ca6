#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

using pyx::test::RackRig;

namespace
{
enum class Setting
{
    defaults,
    allLow,
    allHigh
};

// Energy of the wet signal after a 0.2 s noise burst: of the four seconds
// after the burst and of the last second of ten, or -1 when a sample
// was not finite.
std::pair<double, double> tailEnergies (int type, double rate, Setting setting)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    auto& block = slot.getParameters();
    auto module = createEffectModule (slot, block, type);
    if (setting != Setting::defaults)
        for (auto* control : block.ctrl)
            control->setValue (setting == Setting::allLow ? 0.0f : 1.0f);
    block.dryWet->setValue (1.0f);
    module->prepareToPlay (rate, 512);

    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    const auto blocks = (int) (10.0 * rate) / 512;
    const auto burst = (int) (0.2 * rate);
    const auto second = (int) rate;
    double early = 0.0, late = 0.0;

    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, b * 512 + i < burst ? random.nextFloat() - 0.5f : 0.0f);

        module->processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
            {
                const auto n = b * 512 + i;
                const auto v = (double) buffer.getSample (c, i);
                if (! std::isfinite (v))
                    return { -1.0, -1.0 };
                if (n >= burst && n < burst + 4 * second)
                    early += v * v;
                if (n >= (blocks * 512) - second)
                    late += v * v;
            }
    }
    return { early, late };
}
} // namespace

TEST (EffectModules, EveryModuleStaysFiniteAndItsTailDecays)
{
    using namespace pyx::effects;

    for (const auto type : { hall, plate, lumivex, delay, pingPong, dualDelay, dimensionExpander, disperser, convolution })
        for (const auto rate : { 44100.0, 96000.0 })
            for (const auto setting : { Setting::defaults, Setting::allLow, Setting::allHigh })
            {
                const auto [early, late] = tailEnergies (type, rate, setting);
                const auto context = juce::String (effectTypeNames[type]) + " at " + juce::String (rate) + " Hz, setting "
                                     + juce::String ((int) setting);
                ASSERT_GE (early, 0.0) << context << ": a sample was not finite";
                EXPECT_LE (late, early) << context << ": a tail grows";
                EXPECT_TRUE (late < early || early == 0.0) << context << ": a tail holds";
                if (setting == Setting::defaults)
                    EXPECT_LE (late, 1.0e-3 * early) << context;
            }
}
