/*
 * Plays a sampler slot through one voice's player and compares what reaches the filter inputs with
 * samples worked out by hand. The rig writes a sound file, loads it as a zone's table, starts a
 * note and renders blocks. The slot ends in a high-pass, so hand-made expectations pass through an
 * equal filter before they are compared. Tests give the zone its table first, then adjust its
 * parameters, then play and render, since giving a table refills the zone's block data. The last
 * test renders while another thread swaps the table.
 */
#include "engine/oscillators/SamplerVoiceOsc.h"

#include "core/dsp/LevelMeterSource.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/PyxAudioProcessor.h"
#include "support/FilterTestRig.h"
#include "support/SamplerZones.h"
#include "support/Spectrum.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
constexpr int blockSize = 256;
constexpr float sampleRate = 44100.0f;
constexpr float step = 1.0f / 65536.0f; // of pyx::test::ramp

// Sampler slot 0's zone parameters of a processor, a slot of zones of its own
// with the block data filled by hand, one voice's player of the slot and the
// voice buffers it renders into. The slot's output lands in filter input 1.
class SlotRig
{
public:
    explicit SlotRig (float rate = sampleRate) : voiceRate (rate)
    {
        osc.setSampleRate (blockSize, voiceRate);
        // A pitch ratio of 1 over the whole block leaves the zone at its own tuning.
        juce::FloatVectorOperations::fill (wheel.getWritePointer (0), 1.0f, blockSize);
        folder = pyx::test::makeTestFolder ("sampler-voice-osc");

        for (auto& meter : meters)
            meter.prepare (blockSize);
    }

    // Tables are built from files, so the samples take a trip through a WAV file. The counter
    // gives each table a new file name, so a second table never overwrites the file of the first.
    // In stereo the right side is three times the left: 0.2 becomes 0.6.
    PyxSamplerTable::Ptr makeTable (const std::vector<float>& samples, bool stereo = false, double fileRate = sampleRate)
    {
        const auto file = folder.getChildFile ("zone" + juce::String (++files) + ".wav");
        pyx::test::Channels channels { samples };

        if (stereo)
        {
            channels.push_back (samples);

            for (auto& s : channels[1])
                s *= 3.0f;
        }

        pyx::test::writeAudioFile (file, channels, {}, fileRate);
        PyxSamplerTable::Ptr table (new PyxSamplerTable (file));
        table->load();
        return table;
    }

    // Loads the slot's first zone and returns it for further adjustment. Anything a test changes
    // in the block data has to come after this call, because fillZoneAtRest writes it anew.
    PyxSamplerOscData& give (const std::vector<float>& samples, bool loop = true, bool stereo = false,
                             double fileRate = sampleRate)
    {
        const auto table = makeTable (samples, stereo, fileRate);
        auto& zone = *slot.zones.getFirst();
        // swapTable gets a copy of the pointer, so that `table` still refers to the new table when
        // the player needs it below.
        auto swapped = table;
        zone.swapTable (swapped);
        pyx::test::fillZoneAtRest (zone, blockSize, loop);
        osc.setZoneTable (table, 0);
        return zone;
    }

    void play (int note = 60, float velocity = 1.0f)
    {
        // Set again at each note, so that a test can change voiceRate and have it take effect with
        // the next play.
        osc.setSampleRate (blockSize, voiceRate);
        osc.startZones (note, slot, false, note, 0, velocity);
    }

    // The left channel of filter input 1 over `blocks` blocks.
    std::vector<float> renderLeft (int blocks)
    {
        std::vector<float> out;

        for (int b = 0; b < blocks; ++b)
        {
            render();
            // Copied block by block, because the next render clears the inputs.
            out.insert (out.end(), inputs[0].getReadPointer (0), inputs[0].getReadPointer (0) + blockSize);
        }

        return out;
    }

    // All outputs are cleared whole first, so anything non-zero afterwards came from this one
    // call. start + n must not exceed blockSize, the length of the buffers.
    SamplerVoiceOsc::BlockReport render (int n = blockSize, int start = 0)
    {
        for (auto* buffer : { &source, &inputs[0], &inputs[1], &oneShotInputs[0], &oneShotInputs[1], &bypass, &oneShotBypass })
            buffer->clear();

        SamplerVoiceOsc::RenderContext context;
        context.slot = &slot;
        context.parameters = &parameters();
        context.sourceBuffer = &source;
        context.filterInputs = { &inputs[0], &inputs[1] };
        context.oneShotFilterInputs = { &oneShotInputs[0], &oneShotInputs[1] };
        context.bypassBus = &bypass;
        context.oneShotBypassBus = &oneShotBypass;
        context.pitchRatio = &wheel;
        context.noteOffReceived = noteOffReceived;
        context.meters = meters.data();
        return osc.render (context, start, n);
    }

    float left (int i) const { return inputs[0].getSample (0, i); }
    float right (int i) const { return inputs[0].getSample (1, i); }
    MultiSamplePatchData& parameters() { return processor.samplerOscData[0]; }
    // Takes a pointer to member, so one helper serves any per-sample parameter. The whole block
    // gets the value, which therefore holds for a span at any start and for the following blocks.
    void fillZone (juce::AudioBuffer<float> PyxSamplerOscData::*buffer, float value)
    {
        auto& b = slot.zones.getFirst()->*buffer;
        juce::FloatVectorOperations::fill (b.getWritePointer (0), value, blockSize);
    }

    float voiceRate;
    PyxAudioProcessor processor;
    PyxMultiSamplerOscData slot;
    SamplerVoiceOsc osc;
    juce::AudioBuffer<float> wheel { 1, blockSize }, source { 2, blockSize }, bypass { 2, blockSize },
        oneShotBypass { 2, blockSize };
    std::array<juce::AudioBuffer<float>, 2> inputs { { { 2, blockSize }, { 2, blockSize } } };
    std::array<juce::AudioBuffer<float>, 2> oneShotInputs { { { 2, blockSize }, { 2, blockSize } } };
    std::array<LevelMeterSource, 2> meters;
    bool noteOffReceived = false;
    juce::File folder;
    int files = 0;
};

// Centred with the multisample pan centred: each side gets half.
constexpr float centreGain = 0.5f;

// The signal through a second-order Butterworth high-pass, the slot's last
// stage, at its lowest cutoff unless told.
std::vector<float> highPassed (std::vector<float> x, double cutoff = 10.0)
{
    // Bilinear transform with the cutoff warped by the tangent. At 10 Hz and 44100 Hz t is about
    // 0.00071 and b0 about 0.999, so short signals pass almost unchanged while a long constant
    // slowly sinks. The rate is fixed to the rig's default, so this does not fit a rig at another
    // rate.
    const auto t = std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
    const auto a = 1.0 / (1.0 + std::sqrt (2.0) * t + t * t);
    const auto b0 = (float) a, b1 = (float) (-2.0 * a), b2 = (float) a;
    const auto a1 = (float) (2.0 * a * (t * t - 1.0)), a2 = (float) (a * (1.0 - std::sqrt (2.0) * t + t * t));
    // The filter starts at rest, so x has to begin with the first sample of a note.
    float s1 = 0.0f, s2 = 0.0f;

    for (auto& v : x)
    {
        // The input is kept because v is overwritten with the output, and both state updates need
        // the two.
        const auto in = v;
        v = b0 * in + s1;
        s1 = b1 * in - a1 * v + s2;
        s2 = b2 * in - a2 * v;
    }

    return x;
}

::testing::AssertionResult matches (const juce::AudioBuffer<float>& buffer, int channel, const std::vector<float>& expected)
{
    // Compares as many samples as `expected` holds, so a short list checks the beginning of the
    // buffer only. The tolerance grows with the value: around 0.1 it is 0.000011.
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::abs (buffer.getSample (channel, (int) i) - expected[i]) > 1.0e-6f + 1.0e-4f * std::abs (expected[i]))
            return ::testing::AssertionFailure() << "sample " << i << ": " << buffer.getSample (channel, (int) i)
                                                 << " instead of " << expected[i];

    return ::testing::AssertionSuccess();
}
} // namespace

// Velocity ranges are played through MIDI in the processor's tests.
TEST (SamplerVoiceOsc, AZoneAnswersTheKeysOfItsRangeOnly)
{
    SlotRig rig;
    auto& zone = rig.give (pyx::test::ramp (64));
    // Both ends belong to the range: 48 and 60 start the zone, 47 and 61 do not.
    zone.lowKey = 48;
    zone.highKey = 60;

    for (const auto& [note, starts] : { std::pair { 60, true }, { 48, true }, { 61, false }, { 47, false } })
    {
        rig.play (note);
        // The notes outside the range follow ones that started the zone, so they also show that
        // such a note does not leave it active.
        EXPECT_EQ (rig.osc.zonePlayers[0]->active.load(), starts) << note;
    }
}

TEST (SamplerVoiceOsc, WithoutRetriggerANoteStartsAnywhereInTheWindowOrBeforeTheLoop)
{
    struct Case
    {
        bool loop;
        float low, high;
    };

    // Without a loop a note may start anywhere in the window, 0.2 to 0.6. With one the limit is
    // the loop start, which is given as a share of the window: 0.2 + 0.5 * 0.4 = 0.4.
    for (const auto& c : { Case { false, 0.2f, 0.6f }, Case { true, 0.2f, 0.4f } })
    {
        SlotRig rig;
        auto& zone = rig.give (pyx::test::ramp (64), c.loop);
        zone.retrigger = false;
        rig.fillZone (&PyxSamplerOscData::start, 0.2f);
        rig.fillZone (&PyxSamplerOscData::end, 0.6f);
        rig.fillZone (&PyxSamplerOscData::loopStart, 0.5f);

        float lowest = 1.0f, highest = 0.0f;

        // If the positions are spread evenly, 300 draws miss the outer 0.02 of the 0.4 wide window
        // with a chance of 0.95^300, about two in ten million, so the bounds below hold in
        // practice.
        for (int i = 0; i < 300; ++i)
        {
            rig.play();
            const auto position = (float) rig.osc.zonePlayers[0]->position.load();
            lowest = std::min (lowest, position);
            highest = std::max (highest, position);
        }

        EXPECT_GE (lowest, c.low);
        EXPECT_LT (highest, c.high);
        EXPECT_LT (lowest, c.low + 0.02f);
        EXPECT_GT (highest, c.high - 0.02f);

        zone.retrigger = true;
        rig.play();
        // The start comes from a float buffer, so the exact match is with 0.2f widened to double;
        // the double 0.2 is a different number.
        EXPECT_EQ (rig.osc.zonePlayers[0]->position.load(), (double) 0.2f);
    }
}

TEST (SamplerVoiceOsc, ReadsForwardOrBackwardBetweenSamples)
{
    for (const bool reverse : { false, true })
    {
        SlotRig rig;
        auto& zone = rig.give ({ 0.0f, 0.1f, 0.2f, 0.3f });
        zone.reverse = reverse;
        rig.fillZone (&PyxSamplerOscData::tuningRatio, 0.5f); // half a sample per step
        rig.play();
        rig.render (1);

        // The position moves before it is read, so the first output already lies half a sample in:
        // 0.05 between 0.0 and 0.1 going forward, 0.25 between 0.3 and 0.2 going backward. The
        // centre gain then halves both.
        EXPECT_TRUE (matches (rig.inputs[0], 0, highPassed ({ (reverse ? 0.25f : 0.05f) * centreGain }))) << "reverse " << reverse;
    }
}

TEST (SamplerVoiceOsc, TheLoopCrossfadesIntoItsStartOnlyWhenItHasALengthToFadeOver)
{
    SlotRig rig;
    rig.give (pyx::test::ramp (64));
    rig.fillZone (&PyxSamplerOscData::loopStart, 0.5f);
    rig.fillZone (&PyxSamplerOscData::crossfade, 0.5f); // a quarter of the sample before the end
    rig.play();
    rig.render (64);

    // Sample i plays position i + 1 of 64; from 48 on (a quarter before the
    // end) it blends with the position as far past the loop start, 32; at the
    // end it jumps back to the loop start.
    std::vector<float> expected;

    for (int i = 0; i < 64; ++i)
    {
        const auto position = (float) (i + 1);
        const auto d = 64.0f - position;
        const auto fade = d / 16.0f;
        // The blend partner lies d before the loop start, at 32 - d, so it arrives at 32 just as
        // the jump lands there. For i = 55 the position is 56, d is 8 and fade 0.5, which gives 56
        // * 0.5 + 24 * 0.5 = 40.
        const auto value = position >= 64.0f ? 32.0f : fade <= 1.0f ? position * fade + (32.0f - d) * (1.0f - fade) : position;
        expected.push_back (value * step * centreGain);
    }

    EXPECT_TRUE (matches (rig.inputs[0], 0, highPassed (expected)));

    // A loop that starts where the window starts cannot blend: it jumps.
    SlotRig plain;
    plain.give (pyx::test::ramp (64));
    plain.fillZone (&PyxSamplerOscData::crossfade, 0.5f);
    plain.play();
    plain.render (64);

    // At i = 63 the position reaches 64 and wraps to 0, which is the loop start here.
    for (int i = 0; i < 64; ++i)
        expected[(size_t) i] = (float) ((i + 1) % 64) * step * centreGain;

    EXPECT_TRUE (matches (plain.inputs[0], 0, highPassed (expected)));
}

TEST (SamplerVoiceOsc, WidthNarrowsToMonoAtHalfAndSwapsTheSidesAtZero)
{
    struct Case
    {
        // Expected levels for a file with 0.2 on the left and 0.6 on the right. Halved by the
        // centre gain they are 0.1 and 0.3; at width 0.5 both sides carry their mean, 0.2.
        float width, left, right;
    };

    // The file's right channel is three times its left.
    for (const auto& c : { Case { 1.0f, 0.1f, 0.3f }, Case { 0.5f, 0.2f, 0.2f }, Case { 0.0f, 0.3f, 0.1f } })
    {
        SlotRig rig;
        rig.give (std::vector<float> (64, 0.2f), true, true);
        rig.parameters().firstZone.mixer.MSwidth->setValue (c.width);
        rig.play();
        rig.render (8);

        EXPECT_TRUE (matches (rig.inputs[0], 0, highPassed (std::vector<float> (8, c.left)))) << "width " << c.width;
        EXPECT_TRUE (matches (rig.inputs[0], 1, highPassed (std::vector<float> (8, c.right)))) << "width " << c.width;
    }
}

TEST (SamplerVoiceOsc, AZoneWithoutLoopStopsAtItsEndAndTheSlotReportsItABlockLater)
{
    SlotRig rig;
    rig.give (std::vector<float> (64, 0.2f), false);
    rig.play();

    // The end is reached within this block, but the block still carries the zone's last samples,
    // so only the next one reports the slot as finished.
    EXPECT_FALSE (rig.render().wasFinished);
    EXPECT_TRUE (rig.osc.zonePlayers[0]->reachedEnd);

    // Positions 1 .. 63 play; the 64th step reaches the end.
    std::vector<float> expected (blockSize, 0.0f);
    // 0.2 at the centre gain is 0.1. The zeros after it stay in the list because the high-pass
    // goes on responding once the zone is silent.
    std::fill (expected.begin(), expected.begin() + 63, 0.1f);
    EXPECT_TRUE (matches (rig.inputs[0], 0, highPassed (expected)));
    EXPECT_TRUE (rig.render().wasFinished);
}

TEST (SamplerVoiceOsc, ANoteOffZoneWaitsForTheNoteOffAndAOneShotSlotUsesTheOneShotBus)
{
    SlotRig rig;
    rig.give (std::vector<float> (64, 0.2f));
    auto& mixer = rig.parameters().firstZone.mixer;
    mixer.noteOff->setValue (1.0f);
    mixer.onShot->setValue (1.0f);
    rig.play();

    rig.render();
    EXPECT_TRUE (rig.inputs[0].getMagnitude (0, blockSize) == 0.0f) << "silent while the key is held";

    // Changed between two renders, so the whole next block counts as after the note-off.
    rig.noteOffReceived = true;
    EXPECT_TRUE (rig.render().oneShotSlot) << "one-shot since the last block";
    // The zone starts on the first sample of this block with the high-pass still at rest, as if
    // the silent block had not been. The ordinary inputs stay at zero, since the slot now feeds
    // the one-shot pair.
    EXPECT_TRUE (matches (rig.oneShotInputs[0], 0, highPassed (std::vector<float> (16, 0.1f))));
    EXPECT_EQ (rig.inputs[0].getMagnitude (0, blockSize), 0.0f);
}

TEST (SamplerVoiceOsc, TheHighPassWorksBetweenTenHertzAndJustBelowHalfTheRate)
{
    struct Case
    {
        float requested, used;
    };

    // 5 Hz is raised to the floor of 10, 300 is used as it is, and 30000, above half the rate, is
    // lowered to 0.49 * 44100 = 21609.
    for (const auto& c : { Case { 5.0f, 10.0f }, Case { 300.0f, 300.0f }, Case { 30000.0f, 0.49f * sampleRate } })
    {
        SlotRig rig;
        rig.give (std::vector<float> (64, 0.2f));
        rig.fillZone (&PyxSamplerOscData::hiPassCutoff, c.requested);
        rig.play();
        rig.render();
        EXPECT_FLOAT_EQ (rig.osc.lastHighPassCutoff, c.used) << c.requested;
    }

    // A constant signal dies away through it.
    SlotRig rig;
    // Looping equal samples makes a constant of any length, because the jump lands on the value it
    // left.
    rig.give (std::vector<float> (64, 0.2f));
    rig.fillZone (&PyxSamplerOscData::hiPassCutoff, 2000.0f);
    rig.play();

    for (int i = 0; i < 4; ++i)
        rig.render();

    EXPECT_LT (std::abs (rig.left (blockSize - 1)), 1.0e-3f);
}

// Cents between two frequencies.
float centsBetween (float heard, float expected)
{
    // An octave is 1200 cents, and the result is positive when the heard tone is too high. The
    // tests' margin of 3 cents is about 0.76 Hz at 440 Hz.
    return 1200.0f * std::log2 (heard / expected);
}

TEST (SamplerVoiceOsc, ATableOfAnotherRateKeepsItsPitchAndATableForAMissingPlayerChangesNothing)
{
    // 440 Hz recorded at 44.1 kHz, its zone's root key A3, in a voice at 48 kHz.
    SlotRig rig (48000.0f);
    auto& zone = rig.give (pyx::test::sine (440.0, 44100.0, 44100), true, false, 44100.0);
    // Root and played key are equal, so only the ratio of the rates is left to correct. Without
    // that correction the tone would come out near 479 Hz, about 147 cents sharp.
    zone.rootKey = 69;
    rig.play (69);
    EXPECT_NEAR (centsBetween (pyx::test::peakFrequency (rig.renderLeft (32), 48000.0), 440.0f), 0.0f, 3.0f);

    // The slot has one zone player: a table for a second one goes nowhere.
    rig.osc.setZoneTable (rig.makeTable (pyx::test::sine (1000.0, 44100.0, 44100)), 1);
    EXPECT_NEAR (centsBetween (pyx::test::peakFrequency (rig.renderLeft (32), 48000.0), 440.0f), 0.0f, 3.0f);
}

// The zone's root key, not the file's name, sets the pitch, also when a new
// table reaches a zone that is sounding.
TEST (SamplerVoiceOsc, ANewTableReachingASoundingZoneKeepsThePitchOfTheZonesRootKey)
{
    SlotRig rig;
    auto& zone = rig.give (pyx::test::sine (880.0, sampleRate, 44100));
    zone.rootKey = 81;
    rig.play (81);
    EXPECT_NEAR (centsBetween (pyx::test::peakFrequency (rig.renderLeft (32), sampleRate), 880.0f), 0.0f, 3.0f);

    // The table goes straight to the player, with no new note and no change to the zone, so root
    // key 81 has to carry over. A root one semitone off would already show as 100 cents.
    rig.osc.setZoneTable (rig.makeTable (pyx::test::sine (880.0, sampleRate, 44100)), 0);
    EXPECT_NEAR (centsBetween (pyx::test::peakFrequency (rig.renderLeft (32), sampleRate), 880.0f), 0.0f, 3.0f);
}

TEST (SamplerVoiceOsc, AfterARateChangeTheHighPassFiltersAsIfPreparedAtTheNewRate)
{
    const auto tone = pyx::test::sine (1000.0, 96000.0, 9600);
    SlotRig moved, fresh (96000.0f);

    for (auto* rig : { &moved, &fresh })
    {
        rig->give (tone);
        // A cutoff far above the 10 Hz floor, so that coefficients left over from the old rate
        // would change the output by more than the tolerance.
        rig->fillZone (&PyxSamplerOscData::hiPassCutoff, 1000.0f);
    }

    // One block at 44100 Hz leaves this rig's filter with coefficients and state of the old rate.
    // The second play has to replace both, or the next block would differ from that of a rig which
    // never ran at another rate.
    moved.play();
    moved.render();
    moved.voiceRate = 96000.0f;
    moved.play();
    fresh.play();
    // The reference is a second rig, because highPassed only computes for the default rate.
    const auto expected = fresh.renderLeft (1);
    moved.render();
    EXPECT_TRUE (matches (moved.inputs[0], 0, expected));
}

TEST (SamplerVoiceOsc, MetersCollectASpanAtItsPlaceInTheBlock)
{
    SlotRig rig;
    rig.give (std::vector<float> (512, 0.2f));
    rig.play();
    // Renders the second half of the block only, so the first half of the meter's buffer must stay
    // empty.
    rig.render (blockSize / 2, blockSize / 2);

    const auto& collected = rig.meters[0].buffer;
    EXPECT_EQ (collected.getMagnitude (0, 0, blockSize / 2), 0.0f) << "nothing before the span";
    EXPECT_GT (collected.getMagnitude (0, blockSize / 2, blockSize / 2), 0.05f);
}

// The render reads a zone's table under the lock that a table change takes,
// so a table taken away between two reads is never read.
TEST (SamplerVoiceOsc, RenderingWhileAnotherThreadTakesTheTableAwayAndBackIsSafe)
{
    SlotRig rig;
    rig.give (std::vector<float> (4096, 0.2f));
    // Taken before the thread starts, because from then on the player's pointer may change at any
    // moment.
    const auto table = rig.osc.zonePlayers[0]->table;
    rig.play();

    std::atomic<bool> stop { false };
    std::thread loader ([&rig, &table, &stop]
    {
        while (! stop)
        {
            // An empty pointer leaves the player without a table until the next call puts it back.
            rig.osc.setZoneTable ({}, 0);
            rig.osc.setZoneTable (table, 0);
        }
    });

    bool finite = true;
    const auto until = juce::Time::getMillisecondCounter() + 300;

    while (juce::Time::getMillisecondCounter() < until)
    {
        // Short spans make for many renders within the 300 ms, and so for many chances to meet a
        // swap. A span may find the table or not, so only a finite sample is asked for.
        rig.render (8);
        finite = finite && std::isfinite (rig.left (0));
    }

    stop = true;
    // The thread holds references to the rig, the table and the flag, so it has to end before they
    // do.
    loader.join();
    EXPECT_TRUE (finite);
}
