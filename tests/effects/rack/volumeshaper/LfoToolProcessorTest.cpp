/*
 * Drives the volume shaper through a rack slot and checks its gain, its phase and what restarts
 * it. ShaperRig feeds a constant level into the slot, so each output sample can be compared with
 * an entry of the curve tables, while getPhase() tells where the cycle stands after a block.
 * HostPosition supplies tempo and song position for the host-sync cases. At 120 bpm a quarter note
 * is 0.5 s * 44100 = 22050 samples, a length that recurs below as one full cycle.
 */
#include "effects/rack/EffectTypes.h"
#include "effects/rack/volumeshaper/LfoToolProcessor.h"
#include "resources/VolumeShaperCurves.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using pyx::volumeshaper::curves;

// The fields are handed on unchecked, so a test can present NaN, infinity or a negative tempo as a
// host's position.
struct HostPosition : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        return info;
    }

    double bpm = 120.0, ppq = 0.0;
    bool playing = true;
};

// A volume shaper in the first insert at 44.1 kHz; its input is a constant 1,
// so the output is its gain.
struct ShaperRig
{
    static constexpr double sampleRate = 44100.0;

    ShaperRig()
    {
        rig.rack.prepareToPlay (sampleRate, 512);
        slot.setEffectType (pyx::effects::volumeShaper);
        slot.getParameters().active->setValueNotifyingHost (1.0f);
    }

    LfoToolProcessor& module() { return *dynamic_cast<LfoToolProcessor*> (slot.getModule()); }

    // choice of a Ctrl: its index over the choices of the module's parameter
    void choose (size_t ctrl, int choice, int numChoices)
    {
        // Spreads the choices evenly over 0 to 1: choice 1 of 4 gives 1/3, choice 2 of 3 gives 1.
        // numChoices has to match the parameter's own count and be above 1, since numChoices - 1
        // is the divisor.
        slot.getParameters().ctrl[ctrl]->setValue ((float) choice / (float) (numChoices - 1));
    }

    std::vector<float> run (int numSamples, const juce::MidiBuffer& midi = {}, float input = 1.0f)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, numSamples);

        auto events = midi;
        slot.processBlock (buffer, events);
        // Returns the right channel only, copied out before the local buffer is destroyed.
        return { buffer.getReadPointer (1), buffer.getReadPointer (1) + numSamples };
    }

    pyx::test::RackRig rig;
    FxModule& slot = *rig.rack.inserts[0];
};

float curveAt (int shape, double phase)
{
    // The cast truncates, so phase 0.5 reads the entry halfway along. The phase must stay below 1,
    // because 1 would index one past the curve's end.
    return curves[shape][(int) (pyx::volumeshaper::curveLength * phase)];
}

// The slot's 0 dB gains are a hair below 1.
constexpr float unityTolerance = 2.0e-6f;
} // namespace

TEST (LfoToolProcessor, At120BpmAQuarterNoteLasts22050Samples)
{
    ShaperRig rig;
    rig.choose (0, LfoToolProcessor::hostSync, 3); // the host is stopped: the curve cycles freely
    rig.choose (1, 1, 4);                         // "1/4"

    // Each call covers one whole cycle, so the phase ends where it began and the second call has
    // to repeat the first sample for sample.
    const auto first = rig.run (22050);
    EXPECT_NEAR (rig.module().getPhase(), 0.0, 1.0e-9);
    const auto second = rig.run (22050);

    for (size_t i = 0; i < first.size(); i += 7)
        ASSERT_EQ (first[i], second[i]) << i;

    EXPECT_NEAR (first[11025], curveAt (0, 0.5), unityTolerance);
}

TEST (LfoToolProcessor, HostSyncTakesThePhaseFromTheSongPosition)
{
    struct Case
    {
        double bpm, ppq;
        int syncValue;
        double phase;
    };

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto infinity = std::numeric_limits<double>::infinity();
    // The expected phase is the song position over the cycle's length in beats, with only the
    // fraction kept: 2.5 over 4 beats is 0.625, and -1.5 over 2 beats is -0.75, which wraps to
    // 0.25.
    const Case cases[] = {
        { 120.0, 2.5, 1, 0.5 },       // "1/4"
        { 120.0, 2.5, 3, 0.625 },     // "1/1"
        { 120.0, 2.5, 0, 0.0 },       // "1/8"
        { nan, infinity, 1, 0.0 },    // unusable: 120 bpm at 0
        { -30.0, 1.0, 2, 0.5 },       // an unusable tempo alone: 120 bpm, the position kept
        { 120.0, -1.5, 2, 0.25 },     // a count-in: wrapped into the cycle
        { 120.0, -0.25, 0, 0.5 },
    };

    for (const auto& c : cases)
    {
        ShaperRig rig;
        HostPosition host;
        host.bpm = c.bpm;
        host.ppq = c.ppq;
        rig.slot.processPlayHead (&host);
        rig.choose (1, c.syncValue, 4);
        rig.choose (2, 1, 3); // "Half"

        const auto out = rig.run (100);
        const auto beats = LfoToolProcessor::syncLengths[c.syncValue];
        EXPECT_NEAR (out[0], curveAt (1, c.phase), unityTolerance) << c.ppq << " / " << c.syncValue;
        // 100 samples at 120 bpm are 100 * 120 / (44100 * 60) = 0.00454 beats, taken over the
        // cycle's length. The tempo is fixed at 120 because each case either has it or falls back
        // to it.
        EXPECT_NEAR (rig.module().getPhase(), c.phase + 100.0 * 120.0 / (ShaperRig::sampleRate * 60.0 * beats), 1.0e-9)
            << c.ppq << " / " << c.syncValue;
        // The host is declared after the rig and destroyed before it, so the slot is given a null
        // play head while both still exist.
        rig.slot.processPlayHead (nullptr);
    }
}

TEST (LfoToolProcessor, OnlyANoteOnWithVelocityRestartsTheCurve)
{
    ShaperRig rig;
    rig.choose (0, LfoToolProcessor::retrigger, 3);
    rig.run (5000);
    const auto before = rig.module().getPhase();

    juce::MidiBuffer silentNote;
    silentNote.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), 300);
    rig.run (1, silentNote);
    EXPECT_GT (rig.module().getPhase(), before) << "velocity 0 is a note-off";

    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (16, 60, 0.5f), 300);
    // The note is stamped at sample 300 while the block is one sample long, and the curve still
    // restarts at sample 0: the position of the event within the block does not count.
    const auto out = rig.run (1, note);
    EXPECT_NEAR (out[0], curves[0][0], unityTolerance) << "from the block's first sample";
}

TEST (LfoToolProcessor, AOneShotPlaysToNineTenthsOfThePeriodAndThenHolds)
{
    ShaperRig rig;
    rig.choose (0, LfoToolProcessor::oneShot, 3);
    rig.choose (2, 2, 3); // "Half Sharp"

    for (const auto gain : rig.run (1000))
        ASSERT_NEAR (gain, 1.0f, unityTolerance) << "nothing before the first note";

    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    const auto out = rig.run (22050, note);
    // 0.9 * 22050 is 19845; the check for unity gain begins one sample later, at 19846.
    const auto end = (int) std::ceil (0.9f * 22050.0f);

    EXPECT_NEAR (out[0], curves[2][0], unityTolerance);
    EXPECT_NEAR (out[11025], curveAt (2, 0.5), unityTolerance);
    EXPECT_FALSE (rig.module().isRunning());

    for (int i = end + 1; i < 22050; ++i)
        ASSERT_NEAR (out[(size_t) i], 1.0f, unityTolerance) << i;
}

TEST (LfoToolProcessor, TheSlotGainsScaleTheCurveButNeverRaiseTheLevel)
{
    struct Case
    {
        float inputDb, dryWet, scale;
    };

    for (const auto& c : { Case { 12.0f, 1.0f, 1.0f }, Case { -6.0f, 1.0f, 0.5011872f }, Case { 0.0f, 0.0f, 1.0f } })
    {
        ShaperRig rig;
        auto& block = rig.slot.getParameters();
        block.inputGain->setValue (block.inputGain->realToNormalised (c.inputDb));
        block.dryWet->setValue (c.dryWet);

        const auto out = rig.run (22050, {}, 0.5f);

        for (size_t i = 0; i < out.size(); i += 3)
        {
            const auto curve = c.dryWet == 0.0f ? 1.0f : curveAt (0, (double) i / 22050.0);
            ASSERT_LE (out[i], 0.5f) << c.inputDb << " dB, " << i;
            // +12 dB is a factor of 3.981 and the product is capped at 1: a curve value of 0.2
            // gives 0.796, while 0.5 would give 1.99 and is held at 1, so the output never exceeds
            // the 0.5 input.
            ASSERT_NEAR (out[i], 0.5f * std::min (1.0f, curve * c.scale * (c.inputDb > 0.0f ? 3.981f : 1.0f)), 1.0e-4f)
                << c.inputDb << " dB, " << i;
        }
    }
}

TEST (LfoToolProcessor, ANewShaperStartsItsControlsAndItsPhaseShowsInDegrees)
{
    ShaperRig rig;
    auto& block = rig.slot.getParameters();
    // Among four lengths 0.3333 is choice 1, "1/4", which is why tests that leave this control
    // alone see a cycle of 22050 samples.
    const float values[] = { 0.0f, 0.3333333f, 0.0f, 0.0f };

    for (size_t n = 0; n < 4; ++n)
    {
        EXPECT_NEAR (block.ctrl[n]->getValue(), values[n], 1.0e-6f);
        EXPECT_NEAR (block.ctrl[n]->getDefaultValue(), values[n], 1.0e-6f);
        EXPECT_EQ (block.ctrl[n]->displayName, "Insert Fx 1 - CTRL " + juce::String (n + 1));
    }

    EXPECT_EQ (block.dryWet->getDefaultValue(), 1.0f);
    EXPECT_EQ (rig.module().phaseShift->getText (0.5f, 20), juce::String (juce::CharPointer_UTF8 ("90.00 \xc2\xb0")));
}
