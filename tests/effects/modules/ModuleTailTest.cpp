/*
 * Sends a short noise burst through each listed effect module, fully wet, and measures how the
 * sound left behind dies away. tailEnergies builds the module, sets its controls, plays ten
 * seconds and returns an early and a late energy. The test compares the two over two sample rates
 * and three control settings. A convolution module first gets an impulse to ring with, written
 * into the impulse folder that the test deletes at its end.
 */
#include "effects/modules/convolution/ConvolutionAudioProcessor.h"
#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "support/RackTestRig.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using pyx::test::RackRig;

namespace
{
// Where the controls stand during a run: as creating the module left them, or at normalised 0 or
// 1. Failure messages print the number, 0 to 2 in this order.
enum class Setting
{
    defaults,
    allLow,
    allHigh
};

// Gives a convolution module a half-second impulse of decaying noise and
// waits until a click through it rings (the impulse loads in the background).
void loadDecayingImpulse (ConvolutionAudioProcessor& convolution, double rate)
{
    juce::Random random (5);
    // The envelope falls from 1 at the start to about exp(-8), or 0.0003, at the last sample, so
    // the impulse ends without a step.
    std::vector<float> impulse (22050);
    for (size_t i = 0; i < impulse.size(); ++i)
        impulse[i] = (random.nextFloat() - 0.5f) * std::exp (-8.0f * (float) i / 22050.0f);
    const auto folder = ConvolutionAudioProcessor::getImpulseFolder().getChildFile ("Factory");
    folder.createDirectory();
    ASSERT_TRUE (convolution.loadImpulse (pyx::test::writeAudioFile (folder.getChildFile ("Tail.wav"), { impulse, impulse })).wasOk());

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // Up to 400 attempts, 5 ms apart, give the loader about two seconds. The level is read from
    // samples 100 to 499, past the click itself, so a module that merely passes the click does not
    // count as loaded.
    for (int attempt = 0; attempt < 400; ++attempt)
    {
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        convolution.processBlock (buffer, midi);
        if (buffer.getMagnitude (0, 100, 400) > 1.0e-3f)
            break;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    // The cast applies to rate before the division: 86 blocks at 44.1 kHz, 187 at 96 kHz. Without
    // them the click's ringing would leak into the energies measured later.
    for (int b = 0; b < (int) rate / 512; ++b) // the click dies away
    {
        buffer.clear();
        convolution.processBlock (buffer, midi);
    }
}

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

    // The delays' high-pass at its top would leave no tail to test.
    using namespace pyx::effects;
    // Has to follow the loop above, which under allHigh has just set this control to 1.
    if (type == delay || type == pingPong || type == dualDelay)
        block.ctrl[5]->setValue (0.0f);

    block.dryWet->setValue (1.0f);
    module->prepareToPlay (rate, 512);
    if (auto* convolver = dynamic_cast<ConvolutionAudioProcessor*> (module.get()))
        loadDecayingImpulse (*convolver, rate);

    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // At 44.1 kHz this gives 861 blocks, or 440832 samples, and a burst of 8820. The early window
    // is then samples 8820 to 185219, the late one 396732 to the end.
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
                // The helper's -1 fails here and ends the test before the comparisons below can
                // use it.
                ASSERT_GE (early, 0.0) << context << ": a sample was not finite";
                EXPECT_LE (late, early) << context << ": a tail grows";
                // Equality is accepted just for an early window of exact silence, where the check
                // above already wants late to be 0 too.
                EXPECT_TRUE (late < early || early == 0.0) << context << ": a tail holds";
                if (setting != Setting::allLow) // the expander's sweep at 0 silences it
                    EXPECT_GT (early, 1.0e-3) << context << ": the module leaves a tail";
                // The late energy must lie at least 30 dB below the early one: an early energy of
                // 2.0 allows 0.002.
                if (setting == Setting::defaults)
                    EXPECT_LE (late, 1.0e-3 * early) << context;
            }
    ConvolutionAudioProcessor::getImpulseFolder().deleteRecursively();
}
