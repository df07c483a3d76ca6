/*
 * Tests three reverbs directly on the parameter block of a rack insert, without the rack's own
 * module handling. Each test builds the rack first, then the processor on one of its blocks, then
 * sets controls, and calls prepareToPlay, which works out the delay lengths from the sample rate
 * and the size. Some tests compare these lengths, gains and filter coefficients with worked
 * values; others process noise, impulses or sines and measure the output. Controls are numbered
 * from 1, while the block's ctrl array starts at 0.
 */
#include "effects/modules/reverb/FdnAudioProcessor.h"
#include "effects/modules/reverb/LumivexAudioProcessor.h"
#include "effects/modules/reverb/TallowmereReverbAudioProcessor.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

using pyx::test::RackRig;

TEST (FdnAudioProcessor, DefaultsGiveTheHallItsSizesAndMix)
{
    RackRig rig;
    auto& block = rig.rack.inserts[2]->getParameters();
    FdnAudioProcessor hall (block);
    hall.prepareToPlay (44100.0, 512);

    EXPECT_NEAR (hall.getLateSize(), 0.2653f, 1.0e-4f);
    // Control 2 carries both sizes: the same default position reads as an early size of 1.0 and as
    // a late size of 0.2653.
    EXPECT_NEAR (hall.earlySize->normalisedToReal (block.ctrl[1]->getValue()), 1.0f, 1.0e-5f);
    EXPECT_NEAR (hall.rt60->normalisedToReal (block.ctrl[0]->getValue()), 2.05f, 1.0e-4f);
    EXPECT_NEAR (hall.lowShelfCutoff->normalisedToReal (block.ctrl[4]->getValue()), 50.0f, 1.0e-2f);
    EXPECT_NEAR (hall.highShelfCutoff->normalisedToReal (block.ctrl[5]->getValue()), 15000.0f, 1.0f);
    EXPECT_FLOAT_EQ (block.ctrl[2]->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (block.ctrl[3]->getValue(), 0.2f);
    EXPECT_FLOAT_EQ (block.dryWet->getValue(), 0.5f);
    EXPECT_EQ (block.ctrl[0]->displayName, "Insert Fx 3 - Reverb RT60");
    EXPECT_EQ (block.ctrl[7]->displayName, "Insert Fx 3 - -");

    // Line 0: 0.192303 s less its all-pass, scaled by the late size.
    EXPECT_NEAR (hall.line (0).delayLength, (0.192303f - 0.020346f) * 44100.0f * 0.26531f, 0.05f);
    // Cut down to whole samples: 897.26 * 0.2653 is about 238.04, so 238. The line itself keeps a
    // fractional length and is compared with a tolerance.
    EXPECT_EQ (hall.lineAllPass (0).delaySamples, (int) (0.020346f * 44100.0f * hall.getLateSize()));
    // The gain that loses 60 dB over the decay time of 2.05 s, for the full 0.192303 s with the
    // all-pass included: 0.05102 s per pass gives 10^-0.0747 = 0.842, and the fixed factor brings
    // it to about 0.298.
    EXPECT_NEAR (hall.line (0).feedbackGain, std::pow (10.0f, -3.0f * 0.192303f * 0.26531f / 2.05f) * 0.35355338f, 1.0e-5f);
}

TEST (FdnAudioProcessor, TheLongestLinesStopAtTheirCapacityWhileTheirDecayFollowsTheNominalLength)
{
    RackRig rig;
    auto& block = rig.rack.inserts[2]->getParameters();
    FdnAudioProcessor hall (block);
    // Set after the constructor, which puts the hall's defaults into the block, and before
    // prepareToPlay, which reads it.
    block.ctrl[1]->setValue (1.0f); // late size 1
    hall.prepareToPlay (44100.0, 512);

    EXPECT_EQ (hall.line (7).delayLength, (float) hall.line (7).capacity());
    // The gain uses the nominal 0.265124 s and not the shortened line: 10^-0.388 = 0.409, times
    // the fixed factor, is about 0.145. Deriving it from the capped length would give a higher
    // value.
    EXPECT_NEAR (hall.line (7).feedbackGain, std::pow (10.0f, -3.0f * 0.265124f / 2.05f) * 0.35355338f, 1.0e-5f);
}

TEST (TallowmereReverbAudioProcessor, LengthsAt48kHz)
{
    RackRig rig;
    TallowmereReverbAudioProcessor plate (rig.rack.inserts[0]->getParameters());
    // A control stores a value from 0 to 1, so the real size of 1.0 goes through the parameter's
    // own range first.
    plate.control (2).setValue (plate.size->realToNormalised (1.0f));
    plate.prepareToPlay (48000.0, 512);

    const auto& l = plate.halves[0];
    const auto& r = plate.halves[1];
    // Whole-sample and float lengths share this table, so the integers are cast. The comparison is
    // exact: a length that is off by one sample fails, and the printed index names the entry.
    const std::pair<float, float> lines[] = {
        { (float) l.allPassA.delaySamples, 260 }, { (float) r.allPassB.delaySamples, 426 },
        { l.d1.delayLength, 2 },    { r.d1.delayLength, 1 },    { l.d2.delayLength, 1148 }, { r.d2.delayLength, 1589 },
        { l.d3.delayLength, 374 },  { r.d3.delayLength, 544 },  { l.d4.delayLength, 1711 }, { r.d4.delayLength, 17 },
        { (float) l.n2.delay[0], 2116 }, { (float) r.n2.delay[0], 2212 }, { (float) l.n2.delay[1], 612 }, { (float) r.n2.delay[1], 368 },
    };
    for (size_t i = 0; i < std::size (lines); ++i)
        EXPECT_EQ (lines[i].first, lines[i].second) << i;

    // These are whole samples for this size and rate; a change to either needs a new list.
    const std::array<int, 10> taps { 300, 8, 680, 509, 339, 1711, 1, 43, 208, 26 };
    EXPECT_EQ (plate.tapDistances, taps);

    // Diffusers at size 1: floor (base x 2 x rate / 44100).
    EXPECT_EQ (plate.diffusers[0][0].delaySamples, (int) (158.0f * 2.0f * (48000.0 / 44100.0)));
    // The fraction is dropped: 204 * 48000 / 44100 = 222.04 gives 222, and the 343.95 of the
    // diffuser above gives 343, not 344.
    EXPECT_EQ (plate.diffusers[1][5].delaySamples, (int) (102.0f * 2.0f * (48000.0 / 44100.0)));
}

// Size, diffusion and damping glide to a new setting over 10 ms, as decay
// and depth do, so that a moved knob makes no click.
TEST (TallowmereReverbAudioProcessor, SizeDiffusionAndDampingGlide)
{
    RackRig rig;
    TallowmereReverbAudioProcessor plate (rig.rack.inserts[0]->getParameters());
    plate.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // Runs silence, as the test reads only the processor's state. The last argument of setSize
    // keeps the memory of the first 512 samples, so the shorter block needs no new allocation.
    const auto run = [&] (int numSamples)
    {
        buffer.setSize (2, numSamples, false, false, true);
        buffer.clear();
        plate.processBlock (buffer, midi);
    };
    // Lets the start values settle, so that the state read next is at rest.
    run (512);

    const auto before = std::tuple { plate.halves[0].n2.delay[0], plate.diffusers[0][0].gain, plate.halves[0].highShelf.b2,
                                     plate.halves[0].lowShelf.b2 };
    // Each target has to lie away from the control's default, or nothing would move and the strict
    // comparison below would fail. Control 5 therefore goes to 0 and the others to 1.
    for (const auto number : { 2, 3, 5, 6 })
        plate.control (number).setValue (number == 5 ? 0.0f : 1.0f);

    // 64 samples are about 1.5 ms, well inside the 10 ms glide of 441 samples; the 512 that follow
    // run past its end.
    run (64);
    const auto between = std::tuple { plate.halves[0].n2.delay[0], plate.diffusers[0][0].gain, plate.halves[0].highShelf.b2,
                                      plate.halves[0].lowShelf.b2 };
    run (512);
    const auto after = std::tuple { plate.halves[0].n2.delay[0], plate.diffusers[0][0].gain, plate.halves[0].highShelf.b2,
                                    plate.halves[0].lowShelf.b2 };

    // Works in both directions, since some values may fall while others rise. Being strict, it
    // rejects a jump, where the middle value equals the last, as well as a glide that has not
    // begun. The size is read as whole samples, so it must move by at least two.
    const auto strictlyBetween = [] (auto a, auto x, auto b) { return (a < x && x < b) || (b < x && x < a); };
    EXPECT_TRUE (strictlyBetween (std::get<0> (before), std::get<0> (between), std::get<0> (after))) << "size";
    EXPECT_TRUE (strictlyBetween (std::get<1> (before), std::get<1> (between), std::get<1> (after))) << "diffusion";
    EXPECT_TRUE (strictlyBetween (std::get<2> (before), std::get<2> (between), std::get<2> (after))) << "high damping";
    EXPECT_TRUE (strictlyBetween (std::get<3> (before), std::get<3> (between), std::get<3> (after))) << "low damping";
}

// A modulation on a damping control adds its value in the corner's range,
// so a modulation of 0 raises high damping by 500 Hz and low damping by 10 Hz,
// the lowest corners of their ranges.
TEST (TallowmereReverbAudioProcessor, AZeroModulationRaisesEachDampingByItsLowestCorner)
{
    const auto shelvesOf = [] (float highHertz, float lowHertz, bool modulatedByZero)
    {
        RackRig rig;
        TallowmereReverbAudioProcessor plate (rig.rack.inserts[0]->getParameters());
        plate.control (5).setValue (plate.highDamping->realToNormalised (highHertz));
        plate.control (6).setValue (plate.lowDamping->realToNormalised (lowHertz));
        plate.prepareToPlay (44100.0, 512);
        for (const auto number : { 5, 6 })
            if (modulatedByZero)
            {
                auto& control = plate.control (number);
                control.useCount = 1;
                control.modulationBuffer.setSize (1, 512);
                control.modulationBuffer.clear();
                // In JUCE, clear() also marks the buffer as cleared, and asking for a write
                // pointer removes that mark. The samples stay at zero, but hasBeenCleared() now
                // answers false, as it would for a modulation that was written and happens to be
                // 0.
                control.modulationBuffer.getWritePointer (0); // holds zeros for this block
            }

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        buffer.clear();
        plate.processBlock (buffer, midi);
        const auto& h = plate.halves[1];
        // Returned by value, because the plate and its rack end with this call.
        return std::array { h.highShelf.c1, h.highShelf.c2, h.highShelf.d, h.lowShelf.c1, h.lowShelf.c2, h.lowShelf.d };
    };

    // The second plate has the shifted corners set by hand, 12000 + 500 and 100 + 10 Hz, so both
    // routes should reach the same coefficients.
    const auto modulated = shelvesOf (12000.0f, 100.0f, true), raised = shelvesOf (12500.0f, 110.0f, false);
    const auto unmodulated = shelvesOf (12000.0f, 100.0f, false);
    auto moved = 0.0f;
    for (size_t k = 0; k < modulated.size(); ++k)
    {
        EXPECT_NEAR (modulated[k], raised[k], 1.0e-5f) << k;
        moved = std::max (moved, std::abs (modulated[k] - unmodulated[k]));
    }
    // Without this check the comparison could pass with no offset at all. The largest change has
    // to be ten times the tolerance used above.
    EXPECT_GT (moved, 1.0e-4f) << "the offsets are large enough to see";
}

namespace
{
// The level drop in dB per second of the plate's tail between its second and
// its fourth second, after a 0.2 s noise burst.
double tailDropPerSecond (float decaySeconds, float sizeValue)
{
    // Sums the left channel's energy into one bin per second and compares two bins that lie two
    // seconds apart. With the mix fully wet, only the reverb's output counts.
    RackRig rig;
    auto& block = rig.rack.inserts[0]->getParameters();
    TallowmereReverbAudioProcessor plate (block);
    block.dryWet->setValue (1.0f);
    plate.control (1).setValue (plate.decay->realToNormalised (decaySeconds));
    plate.control (2).setValue (plate.size->realToNormalised (sizeValue));
    plate.prepareToPlay (44100.0, 512);

    juce::Random random (2);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    std::vector<double> secondEnergy (5, 0.0);
    // 430 blocks, the last of which starts at 4.98 s, so the bin index stays within 0 .. 4.
    for (int b = 0; b < 5 * 44100 / 512; ++b)
    {
        // 17 blocks of noise make 8704 samples, or 0.197 s; from then on the input is silent and
        // the tail rings by itself.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, b < 17 ? random.nextFloat() - 0.5f : 0.0f);
        plate.processBlock (buffer, midi);
        // A block counts towards the second in which it starts. Bins 1 and 3 get 86 blocks each,
        // so their sums can be compared directly.
        secondEnergy[(size_t) (b * 512 / 44100)] += std::pow (buffer.getRMSLevel (0, 0, 512), 2.0);
    }
    // Energies take 10 * log10, and the bins are two seconds apart: a ratio of 100 is 20 dB, or 10
    // dB per second.
    return 10.0 * std::log10 (secondEnergy[1] / secondEnergy[3]) / 2.0;
}
} // namespace

// The tank's decay follows the decay control, and the longest decay at the
// smallest size still dies away.
TEST (TallowmereReverbAudioProcessor, TheTailDecaysByTheDecayControl)
{
    const auto shortDrop = tailDropPerSecond (2.05f, 1.0f), longDrop = tailDropPerSecond (15.0f, 1.0f);
    const auto smallest = tailDropPerSecond (15.0f, 0.5f);
    // Loose limits on purpose: they ask for a clear order between the decays and for a real loss,
    // not for an exact decay time. A tank that fed itself would show a drop of 0 or less.
    EXPECT_GT (shortDrop, 1.5 * longDrop);
    EXPECT_GT (longDrop, 1.0);
    EXPECT_GT (smallest, 1.0);
}

TEST (LumivexAudioProcessor, StageLengthsFollowTheSizeAtTheRate)
{
    RackRig rig;
    auto& block = rig.rack.inserts[0]->getParameters();
    LumivexAudioProcessor lumivex (block);
    EXPECT_NEAR (block.ctrl[0]->getValue(), 0.5778894f, 1.0e-6f);
    EXPECT_NEAR (block.ctrl[1]->getValue(), 0.5050505f, 1.0e-6f);
    EXPECT_FLOAT_EQ (block.ctrl[4]->getDefaultValue(), 0.86f);
    EXPECT_EQ (lumivex.drive->getText (0.0f, 10), "Off");
    EXPECT_EQ (block.ctrl[3]->displayName, "Insert Fx 1 - HighPass");
    lumivex.prepareToPlay (44100.0, 256);

    struct Case
    {
        float size;
        std::array<int, 6> left, right;
    };
    // Lengths scale with the size and round to the nearest sample: 183 * 0.01 / 1.16 = 1.58 gives
    // 2, while 136 shrinks to 1.17 and gives 1.
    const Case cases[] = {
        { 1.16f, { 183, 244, 476, 651, 1261, 136 }, { 190, 261, 488, 645, 1242, 118 } },
        { 0.01f, { 2, 2, 4, 6, 11, 1 }, { 2, 2, 4, 6, 11, 1 } },
    };
    for (const auto& c : cases)
    {
        lumivex.updateSizeDelays (c.size, false);
        for (size_t i = 0; i < 6; ++i)
        {
            EXPECT_EQ (lumivex.stages[0][i].delaySamples, c.left[i]) << c.size << " left " << i;
            // The right chain is compared at the larger size, where its lengths differ from the
            // left ones, such as 190 against 183.
            if (c.size > 1.0f)
                EXPECT_EQ (lumivex.stages[1][i].delaySamples, c.right[i]) << c.size << " right " << i;
        }
    }

    // The loop ends at the smallest size, so the default is put back first. The gains depend on
    // the stage lengths, which must therefore be set before them.
    lumivex.updateSizeDelays (1.16f, false);
    lumivex.updateDiffusionGains (0.5f, true);
    // A longer stage gets a slightly lower gain: 1261 samples are 28.6 ms, which turns 0.5 into
    // about 0.49934.
    for (const auto& chain : lumivex.stages)
        for (const auto& stage : chain)
            EXPECT_NEAR (stage.gain, 0.5f * std::pow (10.0f, -0.02f * (float) stage.delaySamples / 44100.0f), 1.0e-6f);
}

namespace
{
// A Lumivex in insert 1, wet only, with one control set, prepared at 44.1 kHz.
struct WetLumivex
{
    WetLumivex (int controlNumber, float value)
    {
        // The members are complete before this body runs, so these values replace the defaults
        // that the constructor of lumivex has put into the block.
        block.ctrl[(size_t) controlNumber - 1]->setValue (value);
        block.dryWet->setValue (1.0f);
        lumivex.prepareToPlay (44100.0, 512);
    }

    // The order of these three members matters: block refers into rig, and lumivex is built on
    // block. They are destroyed in reverse, so the reverb goes before its rack.
    RackRig rig;
    FxModule::ParameterBlock& block = rig.rack.inserts[0]->getParameters();
    LumivexAudioProcessor lumivex { block };
};
} // namespace

TEST (LumivexAudioProcessor, WidthMixesTheChains)
{
    // An impulse on the left only: at width 1 the right stays silent, at
    // width 0 both sides carry the same.
    for (const auto w : { 0.0f, 1.0f })
    {
        WetLumivex rig (5, w);
        auto& lumivex = rig.lumivex;

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        // Silent blocks, so the delay lines are still empty when the impulse arrives and all the
        // energy measured afterwards comes from it.
        for (int b = 0; b < 20; ++b) // the controls glide in
        {
            buffer.clear();
            lumivex.processBlock (buffer, midi);
        }
        auto leftEnergy = 0.0, rightEnergy = 0.0, difference = 0.0;
        for (int b = 0; b < 10; ++b)
        {
            buffer.clear();
            if (b == 0)
                buffer.setSample (0, 0, 1.0f);
            lumivex.processBlock (buffer, midi);
            for (int i = 0; i < 512; ++i)
            {
                leftEnergy += (double) buffer.getSample (0, i) * buffer.getSample (0, i);
                rightEnergy += (double) buffer.getSample (1, i) * buffer.getSample (1, i);
                difference += std::abs (buffer.getSample (0, i) - buffer.getSample (1, i));
            }
        }
        // Guards the checks below, which a reverb with no output at all would pass.
        EXPECT_GT (leftEnergy, 0.01) << w;
        // Exactly 0, not merely small: at full width nothing of the left chain may reach the right
        // side. At width 0 the differences are summed over 5120 samples, which allows for rounding
        // only.
        if (w == 1.0f)
            EXPECT_EQ (rightEnergy, 0.0);
        else
            EXPECT_LT (difference, 1.0e-5) << "both sides are (l + r) / 2";
    }
}

TEST (LumivexAudioProcessor, TheDriveClipsTheWetSignalOnlyWhenAboveZero)
{
    // A loud burst: without drive the wet peak follows the input, with 40 dB
    // it stays at the clipper's limit.
    std::vector<float> peaks;
    for (const auto driveControl : { 0.0f, 1.0f })
    {
        WetLumivex rig (3, driveControl);
        auto& lumivex = rig.lumivex;

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        auto peak = 0.0f;
        for (int b = 0; b < 40; ++b)
        {
            // The sample index runs on across blocks, so the sine has no jump at a block edge that
            // could raise the peak.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c, i, 4.0f * std::sin (0.05f * (float) (b * 512 + i)));
            lumivex.processBlock (buffer, midi);
            // The first 20 blocks, about 0.23 s, let the controls glide in and the reverb fill up;
            // their peaks would blur the comparison.
            if (b >= 20)
                peak = juce::jmax (peak, buffer.getMagnitude (0, 0, 512));
        }
        peaks.push_back (peak);
    }

    // In loop order: first without drive, then with full drive. The input peaks at 4, so a wet
    // peak below 1 shows the clipper at work.
    EXPECT_GT (peaks[0], 2.0f);
    EXPECT_LT (peaks[1], 1.0f);
}
