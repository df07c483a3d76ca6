/*
 * Follows single voices from the note-on through the blocks they render: start, fades, stealing,
 * envelopes, modulation, filter stage and end. Notes go through the rig's synthesiser, then the
 * rig renders the chosen voice into a buffer that the test compares sample by sample. In most
 * tests the voice gives a steady level taken from its note, 0.6 for note 60, and the envelopes are
 * flat, so the output shows directly the gain or fade under test. Fades and delayed starts are set
 * up by the note-on and move on as blocks are rendered, so the order of notes, parameter changes
 * and blocks matters throughout. The tests with real oscillators also need the synth's block data
 * filled beforehand.
 */
#include "engine/voice/PyxVoice.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/IntParameter.h"
#include "engine/filters/FilterModelNames.h"
#include "engine/voice/PyxSynth.h"
#include "support/MallocCounter.h"
#include "support/TestAudioFiles.h"
#include "support/VoiceTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using pyx::test::SignalTestVoice;
using pyx::test::VoiceTestRig;

namespace
{
constexpr int channel = 1;
constexpr int block = 512;

// The order of the array is kept, because the matrix test compares positions as well as names.
std::vector<juce::String> namesOf (const juce::Array<PyxModulationSource*>& sources)
{
    std::vector<juce::String> names;
    for (const auto* source : sources)
        names.push_back (source->idName);
    return names;
}

std::vector<juce::String> namesOf (const juce::Array<PyxModulationDestination*>& destinations)
{
    std::vector<juce::String> names;
    for (const auto* destination : destinations)
        names.push_back (destination->idName);
    return names;
}

void connect (VoiceTestRig& rig, const juce::String& source, const juce::String& destination, float depth)
{
    // Uses slot 0 for every call, so a second connection replaces the first one.
    rig.synth.modMatrixTree->setConnection (0, source, destination, depth);
}

// A voice of its own rig with flat envelopes, so that its output is the
// signal level of its note times what the tested stage applies.
class PyxVoiceRender : public ::testing::Test
{
protected:
    PyxVoiceRender()
    {
        // The voice already exists when this body runs, so the flat settings have to reach a voice
        // that has been built.
        rig.useFlatEnvelopes();
    }

    void play (int note, float velocity = 1.0f) { rig.synth.noteOn (channel, note, velocity); }
    void release (int note) { rig.synth.noteOff (channel, note, 0.5f, true); }
    juce::AudioBuffer<float> render (int numSamples = block) { return rig.render (voice, numSamples); }
    void connect (int slot, const juce::String& source, const juce::String& destination, float depth)
    {
        rig.synth.modMatrixTree->setConnection (slot, source, destination, depth);
    }

    VoiceTestRig rig;
    // Has to stay below rig, which it is taken from: members are built in the order of their
    // declaration. As the first voice of the synth it also gets the first note.
    SignalTestVoice& voice = rig.addVoice();
};

// Samples from..to (excluded) of both channels equal expected(i) within 1e-5.
template <typename Expected>
::testing::AssertionResult samplesFollow (const juce::AudioBuffer<float>& buffer, int from, int to, Expected&& expected)
{
    // expected gets the position in the buffer, not the distance from the start of the range. The
    // first sample that is off ends the search and is reported.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = from; i < to; ++i)
            if (std::abs (buffer.getSample (ch, i) - expected (i)) > 1.0e-5f)
                return ::testing::AssertionFailure() << "channel " << ch << " sample " << i << ": "
                                                     << buffer.getSample (ch, i) << " instead of " << expected (i);

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult samplesEqual (const juce::AudioBuffer<float>& buffer, int from, int to, float value)
{
    return samplesFollow (buffer, from, to, [value] (int) { return value; });
}
} // namespace

//==============================================================================
TEST (PyxVoiceConstruction, RegistersItsSourcesAndDestinationsInMatrixOrder)
{
    VoiceTestRig rig;
    rig.addVoice<PyxVoice>();

    const std::vector<juce::String> voiceDestinations { "Volume All", "Pitch Coarse All", "Pitch Fine All" };
    std::vector<juce::String> modDestinations = voiceDestinations, macroDestinations = voiceDestinations;
    std::vector<juce::String> macroSources;

    for (auto* parameter : rig.processor.getParameters())
    {
        if (auto* destination = dynamic_cast<PyxModulationDestination*> (parameter))
        {
            macroDestinations.push_back (destination->idName);

            // A macro parameter is both a source and a destination. It may be modulated in the
            // macro matrix but is left out of the destinations of the modulation matrix.
            if (auto* macro = dynamic_cast<PyxModulationSource*> (parameter))
                macroSources.push_back (macro->idName);
            else
                modDestinations.push_back (destination->idName);
        }
    }

    // The two wheels are added behind the four macros, so the number of macros has to be right
    // before the order can be compared.
    ASSERT_EQ (macroSources.size(), 4u);
    macroSources.insert (macroSources.end(), { "Mod Wheel", "Pitch Bend" });

    const std::vector<juce::String> modSources { "LFO 1", "LFO 2", "LFO 3",
                                                 "Amp Env", "Filter Env", "Mod Env 1", "Mod Env 2", "Mod Env 3", "Mod Env 4",
                                                 "G-Env 1", "G-Env 2", "G-Env 3",
                                                 "Mod Wheel", "Pitch Bend",
                                                 "Keytrack", "Velocity", "After Touch", "Channel Pressure" };

    EXPECT_EQ (namesOf (rig.synth.modMatrixTree->sources), modSources);
    EXPECT_EQ (namesOf (rig.synth.macroMatrixTree->sources), macroSources);
    EXPECT_EQ (namesOf (rig.synth.modMatrixTree->destinations), modDestinations);
    EXPECT_EQ (namesOf (rig.synth.macroMatrixTree->destinations), macroDestinations);
}

TEST (PyxVoiceConstruction, VoiceLevelObjectsAreNotGlobalAndVoiceDestinationsAlwaysPrepared)
{
    VoiceTestRig rig;
    auto& voice = rig.addVoice<PyxVoice>();

    for (const auto* destination : { voice.volumeAll.get(), voice.pitchCoarseAll.get(), voice.pitchFineAll.get() })
    {
        // Each voice has these objects for itself, in contrast to the two wheel sources of the
        // synth, which are global.
        EXPECT_FALSE (destination->isGlobal) << destination->idName;
        EXPECT_TRUE (destination->forceActive) << destination->idName;
    }

    for (const auto* source : { voice.keytrackSource.get(), voice.velocitySource.get(), voice.afterTouchSource.get(),
                                voice.channelPressureSource.get() })
        EXPECT_FALSE (source->isGlobal) << source->idName;

    // No zone has been given to the slot yet, and still it has one player from the start.
    EXPECT_EQ (voice.samplerOscs[0]->zonePlayers.size(), 1);
    EXPECT_EQ (voice.filterBanks.back().models.size(), 46);
}

TEST (PyxVoiceConstruction, EveryEnvelopeTakesTheHoldTimeFromTheSettings)
{
    VoiceTestRig rig;
    rig.useFlatEnvelopes();
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.style, PyxADSR::analog); // the style that holds
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.sustain, 0.0f);
    rig.settings.setValue ("ADSRhold", 5); // ms: 240 samples at 48 kHz
    auto& voice = rig.addVoice();

    rig.synth.noteOn (channel, 60, 1.0f);
    const auto output = rig.render (voice, block);

    // Attack 1 ms (48 samples), then the held peak, then the decay of at least 20 ms.
    EXPECT_FLOAT_EQ (output.getSample (0, 48 + 200), SignalTestVoice::levelOf (60));
    // The attack ends at sample 48 and the hold at 288. Sample 248 is therefore still at the peak,
    // while 388 lies 100 samples into the fall towards sustain 0.
    EXPECT_LT (output.getSample (0, 48 + 240 + 100), SignalTestVoice::levelOf (60));
}

TEST_F (PyxVoiceRender, AnEnvelopeParameterChangeReachesTheSoundingEnvelope)
{
    play (60);
    EXPECT_TRUE (samplesEqual (render(), 0, block, 0.6f));

    // With flat envelopes the note sits at its sustain level, so 50 % turns 0.6 into 0.3 from the
    // first sample of the next block.
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.sustain, 50.0f);
    EXPECT_TRUE (samplesEqual (render(), 0, block, 0.3f));

    // Parameters of no envelope setting leave the envelope alone.
    VoiceTestRig::setReal (*rig.processor.filterParameters[0].freq, 1000.0f);
    // The velocity amount sets the peak when a note starts, so a note that already sounds stays at
    // 0.3.
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.velocity, 100.0f);
    EXPECT_TRUE (samplesEqual (render(), 0, block, 0.3f));
}

TEST_F (PyxVoiceRender, AnEnvelopeEditOnAnotherThreadReachesTheVoiceAtItsNextBlock)
{
    // With drift on, each application of the settings draws from the voice's random generator. Its
    // seed then tells whether, and by which thread, they were applied.
    VoiceTestRig::setReal (*rig.processor.EnvDrift, 100.0f); // every application of the settings draws
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.style, PyxADSR::analog);
    play (60);
    render (4 * block); // past the analog style's shortest attack and decay
    const auto seed = voice.random.getSeed();

    std::thread editor ([this] { VoiceTestRig::setReal (*rig.processor.ampEnvParameters.sustain, 50.0f); });
    // Joined before the voice is looked at, so the edit is complete and the two threads do not
    // overlap.
    editor.join();
    EXPECT_EQ (voice.random.getSeed(), seed) << "the editing thread left the voice alone";

    const auto output = render();
    EXPECT_NE (voice.random.getSeed(), seed) << "the voice drew the drift itself";
    // The limits are 0.297 and 0.3: the drift lowers the level by up to 1 % and does not raise it.
    // The last sample leaves the envelope the whole block to settle.
    EXPECT_NEAR (output.getSample (0, block - 1), 0.6f * 0.5f * 0.995f, 0.6f * 0.5f * 0.005f) << "half the level, drifted by up to 1 %";
}

//==============================================================================
TEST (PyxVoiceNoteStart, FadeLengthIsFiveMillisecondsRounded)
{
    for (const auto [sampleRate, samples] : { std::pair { 44100.0, 221 }, { 48000.0, 240 }, { 96000.0, 480 } })
    {
        VoiceTestRig rig (sampleRate);
        auto& voice = rig.addVoice();
        // This is the value before any note. The length for the sample rate is worked out when a
        // note starts.
        EXPECT_EQ (voice.fadeLength, 256);

        rig.synth.noteOn (channel, 60, 1.0f);
        // 44100 x 0.005 is 220.5, which rounds up to 221. At 48 kHz the result is 240, the number
        // the fade tests below count with.
        EXPECT_EQ (voice.fadeLength, samples) << sampleRate;
    }
}

TEST_F (PyxVoiceRender, NoteStartSetsKeyTrackingVelocityAndTheHeldNotes)
{
    VoiceTestRig::setReal (*rig.processor.filterParameters[0].keyTrack, 50.0f);
    VoiceTestRig::setReal (*rig.processor.filterParameters[1].keyTrack, -100.0f);

    struct Case
    {
        int note;
        float keytrack, slot1Offset, slot2Offset;
    };

    // The source counts from 64 and divides by 64: 76 gives 12 / 64 = 0.1875. The filter offset
    // counts from 60 in units of 60 semitones, times the slot's amount: 84 gives 24 / 60 = 0.4, so
    // 0.2 at 50 % and -0.4 at -100 %.
    for (const auto& c : { Case { 76, 0.1875f, 0.5f * 16.0f / 60.0f, -16.0f / 60.0f }, Case { 84, 0.3125f, 0.2f, -0.4f },
                           Case { 36, -0.4375f, -0.2f, 0.4f } })
    {
        play (c.note, 0.25f);

        EXPECT_FLOAT_EQ (voice.keytrackSource->current, c.keytrack) << c.note;
        // Set at once and not as a ramp, so that the new note does not slide in from the key of
        // the one before.
        EXPECT_EQ (voice.keytrackSource->remaining, 0);
        EXPECT_FLOAT_EQ (voice.velocitySource->current, 0.25f);
        EXPECT_FLOAT_EQ (voice.filterKeyTrackOffset[0], c.slot1Offset) << c.note;
        EXPECT_FLOAT_EQ (voice.filterKeyTrackOffset[1], c.slot2Offset) << c.note;
        EXPECT_EQ (rig.synth.lastNote, c.note);
        EXPECT_EQ (rig.synth.heldNotes.getLast(), c.note);

        rig.synth.allNotesOff (0, false);
    }
}

TEST (PyxVoiceNoteStart, OnlyPlaysTheSynthesisersSound)
{
    VoiceTestRig rig;
    auto& voice = rig.addVoice<PyxVoice>();

    struct OtherSound : juce::SynthesiserSound
    {
        bool appliesToNote (int) override { return true; }
        bool appliesToChannel (int) override { return true; }
    };

    const juce::SynthesiserSound::Ptr other (new OtherSound());
    EXPECT_TRUE (voice.canPlaySound (rig.synth.sound.get()));
    EXPECT_FALSE (voice.canPlaySound (other.get()));
    EXPECT_FALSE (voice.canPlaySound (nullptr));

    // Calls the voice directly, past the canPlaySound check by which the synthesiser chooses
    // voices. The voice has to refuse a foreign sound by itself and leave the held notes and its
    // envelopes as they were.
    voice.startNote (60, 1.0f, other.get(), 0);
    EXPECT_TRUE (rig.synth.heldNotes.isEmpty());
    EXPECT_FALSE (voice.envelopes[PyxVoice::ampEnv]->isActive());
}

//==============================================================================
TEST_F (PyxVoiceRender, StopWithoutTailOffCutsAtFullVelocityAndFadesOtherwise)
{
    play (60);
    render();
    // The velocity tells two kinds of stop without a tail apart. juce::Synthesiser passes 1 from
    // allNotesOff, which cuts at once, and 0 when it takes a sounding voice for another note,
    // which calls for a short fade.
    voice.stopNote (1.0f, false);
    EXPECT_FALSE (voice.isVoiceActive());
    EXPECT_FALSE (voice.fadeBeforeStart);

    play (60);
    render();
    voice.stopNote (0.0f, false);
    // The voice has to stay active, or it would not be rendered any more and the fade could not
    // run.
    EXPECT_TRUE (voice.isVoiceActive());
    EXPECT_TRUE (voice.fadeBeforeStart);
    EXPECT_EQ (voice.fadeRemaining, voice.fadeLength);
    EXPECT_TRUE (voice.noteOffReceived);
}

TEST_F (PyxVoiceRender, ReleaseEndsTheNoteWhenTheAmplitudeEnvelopeHasFinished)
{
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.release, 0.02f); // 960 samples
    play (60);
    render();
    release (60);

    // The note-off merely leaves a request; the envelope moves when the next block is rendered.
    EXPECT_TRUE (voice.releaseRequested);
    const auto first = render();
    // After one block 512 of the 960 samples have passed, so the voice must go on. The next block
    // reaches the end after another 448.
    EXPECT_TRUE (voice.isVoiceActive());
    EXPECT_TRUE (samplesFollow (first, 0, block, [] (int i) { return 0.6f * (1.0f - (float) i / 960.0f); }));

    render(); // the release ends in this block, and the note with it
    EXPECT_FALSE (voice.isVoiceActive());
    EXPECT_TRUE (voice.ampFinished);
}

TEST_F (PyxVoiceRender, AStolenVoiceFadesOutAndStartsTheNewNoteInTheSameBlock)
{
    // With a single voice allowed, the second note has to take the one that sounds.
    rig.synth.polyphony = 1;
    play (60);
    render();
    play (72);

    EXPECT_TRUE (voice.fadeBeforeStart);
    // The new note is stored until the fade is over. Its entry in the held notes belongs to the
    // actual start, so the list still ends with 60.
    EXPECT_EQ (voice.pendingNote, 72);
    EXPECT_EQ (rig.synth.heldNotes.getLast(), 60); // the new note starts after the fade

    const auto output = render();
    const int fade = voice.fadeLength; // 240
    EXPECT_TRUE (samplesFollow (output, 0, fade, [fade] (int i) { return 0.6f * (1.0f - (float) i / (float) fade); }));
    // The new note starts within the block, at sample 240, and is at its full level from there
    // because the envelope is flat.
    EXPECT_TRUE (samplesEqual (output, fade, block, 0.72f));
    EXPECT_FALSE (voice.fadeBeforeStart);
    EXPECT_EQ (voice.fadeRemaining, 0);
    EXPECT_EQ (rig.synth.heldNotes.getLast(), 72);
}

TEST_F (PyxVoiceRender, AFadeLongerThanTheBlockContinuesInTheNextBlock)
{
    rig.synth.polyphony = 1;
    play (60);
    render();
    play (72);

    const auto first = render (100);
    EXPECT_TRUE (samplesFollow (first, 0, 100, [] (int i) { return 0.6f * (1.0f - (float) i / 240.0f); }));
    // 100 of the 240 samples are done. The next block has to carry on from there: its first sample
    // is 0.6 x 140 / 240 = 0.35, not 0.6 again.
    EXPECT_EQ (voice.fadeRemaining, 140);

    const auto second = render (200);
    EXPECT_TRUE (samplesFollow (second, 0, 140, [] (int i) { return 0.6f * (1.0f - (float) (i + 100) / 240.0f); }));
    // The pending note starts at sample 140 of this block, exactly when the counter reaches 0.
    EXPECT_TRUE (samplesEqual (second, 140, 200, 0.72f));
}

TEST_F (PyxVoiceRender, AKeyReleasedDuringTheFadeDropsThePendingNote)
{
    rig.synth.polyphony = 1;
    play (60);
    render();
    play (72);
    // 72 has not started yet, so its release must cancel the waiting start. Otherwise it would
    // sound after the fade with no key left to end it.
    release (72);

    // The old note fades out while its envelope releases (960 samples).
    const auto output = render();
    // Both falls multiply. At sample 120 the release stands at 0.875 and the fade at 0.5, which
    // gives 0.6 x 0.4375 = 0.2625.
    EXPECT_TRUE (samplesFollow (output, 0, 240, [] (int i)
                                { return 0.6f * (1.0f - (float) i / 960.0f) * (1.0f - (float) i / 240.0f); }));
    EXPECT_TRUE (samplesEqual (output, 240, block, 0.0f)); // only the faded samples were added
    EXPECT_FALSE (voice.isVoiceActive());
}

TEST_F (PyxVoiceRender, ARepeatedNoteFadesOutAndEnds)
{
    // Without a second voice the repeated note would have to steal this one, and the mark for
    // repeated notes would not come into play.
    rig.addVoice(); // takes the repeated note
    rig.synth.noteOptim = true;

    // The same every time: on a voice's first note, and after an immediate
    // stop has left its fade counter full.
    for (const bool afterAnImmediateStop : { false, true })
    {
        SCOPED_TRACE (afterAnImmediateStop);

        // A stop without a tail at full velocity ends the note at once and leaves the fade counter
        // as it is. The next fade must still start from its beginning.
        if (afterAnImmediateStop)
            rig.synth.allNotesOff (0, false);

        play (60);
        render();
        play (60);
        ASSERT_TRUE (voice.sameNoteMark);

        // Released as well: its envelope falls over 960 samples under the fade.
        const auto output = render();
        EXPECT_TRUE (samplesFollow (output, 0, 240, [] (int i)
                                    { return 0.6f * (1.0f - (float) i / 960.0f) * (1.0f - (float) i / 240.0f); }));
        EXPECT_TRUE (samplesEqual (output, 240, block, 0.0f));
        EXPECT_FALSE (voice.isVoiceActive());
        // The mark has to go with the note: left set, it would also fade out the next note on this
        // voice.
        EXPECT_FALSE (voice.sameNoteMark);
    }
}

TEST_F (PyxVoiceRender, AFadeInRisesOverTheFadeLengthAcrossBlocks)
{
    play (60);
    // Set after the note-on, because the start works out the length itself. 220 is not a multiple
    // of the 64 samples rendered at a time, so the fade ends inside a block.
    voice.fadeLength = 220;
    voice.fadeInPending = true;

    for (int b = 0; b < 4; ++b)
    {
        // The gain runs straight from the value at the start of the block to that at its end,
        // capped at 1. In the fourth block it goes from 192 / 220 to 1 over all 64 samples,
        // although 28 would do.
        const auto g0 = (float) std::min (64 * b, 220) / 220.0f;
        const auto g1 = (float) std::min (64 * (b + 1), 220) / 220.0f;
        EXPECT_TRUE (samplesFollow (render (64), 0, 64, [=] (int i) { return 0.6f * (g0 + (g1 - g0) * (float) i / 64.0f); }))
            << "block " << b;
        EXPECT_EQ (voice.fadeInPending, b < 3);
    }

    EXPECT_TRUE (samplesEqual (render (64), 0, 64, 0.6f));
}

TEST_F (PyxVoiceRender, AMonoRetriggerFadesOutThenRestartsTheEnvelopes)
{
    rig.synth.mono = true;
    play (60);
    render();
    play (64);

    // A mono note with legato off waits for a fade as a stolen voice does, but under a flag of its
    // own. Note and retrigger are stored until the counter runs out.
    EXPECT_TRUE (voice.restartPending);
    EXPECT_EQ (voice.pendingNote, 64);
    EXPECT_TRUE (voice.pendingRetrigger);
    EXPECT_EQ (voice.fadeRemaining, voice.fadeLength);

    const auto output = render();
    EXPECT_TRUE (samplesFollow (output, 0, 240, [] (int i) { return 0.6f * (1.0f - (float) i / 240.0f); }));
    EXPECT_TRUE (samplesEqual (output, 240, block, 0.64f)); // restarted at the new note
    EXPECT_FALSE (voice.restartPending);
    EXPECT_EQ (rig.synth.lastNote, 64);
}

TEST_F (PyxVoiceRender, ALegatoMoveLeavesTheEnvelopesRunning)
{
    rig.synth.mono = true;
    rig.synth.legato = true;
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.attack, 0.01f); // 480 samples
    play (60);
    render (240);
    play (64);

    // No fade and no waiting: the level jumps to the new note in the very next sample, while the
    // envelope goes on from half of its attack, giving 0.32. A retrigger would have faded from
    // 0.6.
    EXPECT_FALSE (voice.restartPending);
    const auto output = render (10);
    EXPECT_NEAR (output.getSample (0, 0), 0.64f * 240.0f / 480.0f, 1.0e-3f); // the attack goes on
}

TEST_F (PyxVoiceRender, APolyLegatoVoiceContinuesTheSoundingEnvelopesAndFadesIn)
{
    auto& other = rig.addVoice();
    rig.synth.legato = true;
    VoiceTestRig::setReal (*rig.processor.ampEnvParameters.attack, 0.01f); // 480 samples
    play (60);
    render (240);
    play (64); // the other voice takes over the sounding voice's envelopes

    ASSERT_TRUE (other.fadeInPending);
    // The levels are compared before either voice renders again, as the two envelopes move on
    // separately afterwards.
    EXPECT_FLOAT_EQ (other.envelopes[PyxVoice::ampEnv]->getLevel(), voice.envelopes[PyxVoice::ampEnv]->getLevel());

    // The attack goes on from sample 240 under a fade-in over 10 of 240 samples.
    const auto continued = rig.render (other, 10);
    // Sample 9 has the envelope at 249 / 480 and the fade-in at 9 / 240, so about 0.0125. Without
    // the take-over the envelope would stand at 9 / 480.
    EXPECT_NEAR (continued.getSample (0, 9), 0.64f * (249.0f / 480.0f) * (9.0f / 240.0f), 1.0e-5f);
}

TEST_F (PyxVoiceRender, AStopCancelsAPendingRestart)
{
    rig.synth.mono = true;
    play (60);
    render();
    play (64);
    // The stop comes while the restart still waits for its fade. If the restart stayed pending, 64
    // would begin after the voice had been told to end.
    voice.stopNote (0.5f, true);

    EXPECT_FALSE (voice.restartPending);
    EXPECT_TRUE (voice.releaseRequested);
}

//==============================================================================
TEST_F (PyxVoiceRender, SourcesRenderAfterEnvelopesMatricesSecondStartPassAndVoicePitch)
{
    connect (0, "Keytrack", "Pitch Coarse All", 1.0f);
    connect (1, "Velocity", "Pitch Fine All", 1.0f);
    play (76, 0.5f); // keytrack 0.1875 at the default centre 64
    render();

    ASSERT_EQ (voice.calls.size(), 3u);
    // The main oscillators render from the last to the first, so index 0 is the final call of a
    // block. TwoInputVoice below adds its second input there.
    EXPECT_EQ (voice.calls[0].index, 2);
    EXPECT_EQ (voice.calls[1].index, 1);
    EXPECT_EQ (voice.calls[2].index, 0);

    const auto& first = voice.calls[0];
    // Note 76 gives (76 - 64) / 64 = 0.1875 for the coarse part. The fine part adds velocity 0.5
    // scaled by 0.2, so the sum is 0.2875. The value was taken in the first call, which shows that
    // the matrices had run by then.
    EXPECT_FLOAT_EQ (first.voicePitch, 0.1875f + 0.2f * 0.5f);
    EXPECT_FALSE (first.secondPassPending);
    EXPECT_TRUE (first.filterInputsClear);
    EXPECT_FLOAT_EQ (first.ampEnvelope, 1.0f);
}

TEST_F (PyxVoiceRender, AfterTheAmplitudeEnvelopeOnlyTheSamplerSlotsRender)
{
    play (60);
    // Set by hand, so the envelope itself has not ended. The flag alone has to keep the main
    // oscillators from rendering.
    voice.ampFinished = true;
    render();
    EXPECT_TRUE (voice.calls.empty());
}

TEST_F (PyxVoiceRender, AOneShotSlotOutlivesTheAmplitudeEnvelopeAndEndsTheVoiceABlockAfterItsZones)
{
    // The ramp has 48000 samples, so the zone does not run out by itself during the few blocks
    // rendered here.
    const auto file = pyx::test::writeMonoFile (pyx::test::makeTestFolder ("oneShotVoice").getChildFile ("zone.wav"),
                                                pyx::test::ramp (48000));
    const PyxSamplerTable::Ptr table (new PyxSamplerTable (file));
    table->load();
    rig.giveSamplerZone (0, table, false);
    rig.processor.samplerOscData[0].firstZone.mixer.onShot->setValue (1.0f);

    play (60);
    auto& player = *voice.samplerOscs[0]->zonePlayers[0];
    ASSERT_TRUE (player.active.load());
    render();
    release (60);
    render();
    render(); // the release (960 samples) ends here

    EXPECT_TRUE (voice.ampFinished);
    // The amplitude envelope is over, but a one-shot zone plays to its end, so the voice must not
    // be freed yet.
    EXPECT_TRUE (voice.isVoiceActive());

    voice.calls.clear();
    render();
    EXPECT_TRUE (voice.calls.empty()); // only the sampler slots render
    EXPECT_TRUE (voice.isVoiceActive());

    // Stands in for a zone that has played to its end.
    player.reachedEnd = true;
    render(); // the slot records that all its zones have passed their end
    EXPECT_TRUE (voice.isVoiceActive());
    // The slot noted the end during the block before. The voice acts on it one block later, so it
    // takes this further block to become free.
    render();
    EXPECT_FALSE (voice.isVoiceActive());
}

TEST_F (PyxVoiceRender, VolumeAllGainIsOnePlusItsModulationBetweenZeroAndTen)
{
    play (60);
    EXPECT_TRUE (samplesEqual (render(), 0, block, 0.6f)); // no connection: exactly 1

    // The gain is 1 plus depth times velocity, kept between 0 and 10. Depth -3 would give -2 and
    // is held at 0, 9 just reaches 10, and 20 would give 21 and is held at 10.
    for (const auto [depth, gain] : { std::pair { -1.0f, 0.0f }, { -3.0f, 0.0f }, { 0.5f, 1.5f }, { 9.0f, 10.0f }, { 20.0f, 10.0f } })
    {
        connect (0, "Velocity", "Volume All", depth); // velocity 1
        EXPECT_TRUE (samplesEqual (render(), 0, block, 0.6f * gain)) << "depth " << depth;
    }
}

TEST_F (PyxVoiceRender, ABlockOfNoSamplesAddsNothing)
{
    play (60);
    render();

    juce::AudioBuffer<float> output (2, 16);
    output.clear();
    voice.renderNextBlock (output, 8, 0);
    // JUCE drops this flag when a write pointer to the buffer is requested, so the check is
    // stricter than comparing samples: the voice must not touch the buffer.
    EXPECT_TRUE (output.hasBeenCleared());
}

//==============================================================================
namespace
{
// Every main oscillator holds the factory saw and is silent but the first,
// which plays at full gain, centred, key-tracked, into filter slot 1.
void playSawOnTheFirstOscillator (VoiceTestRig& rig)
{
    const auto sawFile = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves/Factory/Main Osc/Analog/- Saw -.wav");
    PyxWavetable::Ptr saw (new PyxWavetable (sawFile, false));
    saw->load();
    // A fatal check in a helper leaves the helper only. The tests therefore wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE (saw->isLoaded());

    for (auto& data : rig.synth.oscData)
    {
        // The wavetable pointer is exchanged under the lock of the data it belongs to.
        const juce::ScopedLock sl (data.lock);
        data.wavetable = saw;
        // Comes before the buffers are filled, as it prepares them for this block size.
        data.prepare (block, true);
    }

    auto& data = rig.synth.oscData[0];
    // Gain, pan, tuning and width are filled for 512 samples, so tests that use this helper must
    // not render longer blocks.
    juce::FloatVectorOperations::fill (data.gain.getWritePointer (0), 1.0f, block);
    juce::FloatVectorOperations::fill (data.pan.getWritePointer (0), 0.5f, block);
    juce::FloatVectorOperations::fill (data.tuningRatio.getWritePointer (0), 1.0f, block);
    juce::FloatVectorOperations::fill (data.width.getWritePointer (0), 1.0f, block);
    data.keyTrackAmount = 1.0f;
    rig.synth.prepareBlockSize (block);
    // Fills the pitch ratio for the block that the voice reads. It follows prepareBlockSize, which
    // sizes the buffer for it.
    rig.synth.processBlockStart (block);
}
} // namespace

TEST (PyxVoiceOscillators, AMainOscillatorPlaysThroughTheFilterStageAndTheAmplifier)
{
    VoiceTestRig rig;
    rig.useFlatEnvelopes();
    auto& voice = rig.addVoice<PyxVoice>();
    ASSERT_NO_FATAL_FAILURE (playSawOnTheFirstOscillator (rig));

    rig.synth.noteOn (channel, 60, 1.0f);
    const auto sounding = rig.render (voice, block);
    EXPECT_GT (sounding.getMagnitude (0, 0, block), 0.1f);
    EXPECT_GT (sounding.getMagnitude (1, 0, block), 0.1f);
    EXPECT_GT (rig.processor.oscillatorMeters[0].buffer.getMagnitude (0, block), 0.1f); // the first oscillator's meters

    // Velocity 1 at depth -1 makes the gain 1 - 1 = 0, so the output has to be exactly silent
    // although the oscillator still runs.
    connect (rig, "Velocity", "Volume All", -1.0f);
    EXPECT_EQ (rig.render (voice, block).getMagnitude (0, block), 0.0f);
}

TEST (PyxVoiceOscillators, AMonoLegatoMoveGlidesOverThePortamentoAndReleaseGlidesBack)
{
    VoiceTestRig rig (48000.0, block);
    rig.useFlatEnvelopes();
    auto& voice = rig.addVoice<PyxVoice>();
    ASSERT_NO_FATAL_FAILURE (playSawOnTheFirstOscillator (rig));
    rig.synth.mono = true;
    rig.synth.legato = true;
    rig.synth.portamentoMs = 100.0f; // 4800 samples

    rig.synth.noteOn (channel, 60, 1.0f);
    rig.render (voice, block);
    // The first of the three main oscillators, the one that plays the saw.
    auto& osc = *voice.wavetableOscs[0];

    const auto glidesTo = [&] (float ratio)
    {
        EXPECT_FALSE (voice.restartPending) << "legato: no retrigger";
        EXPECT_FALSE (voice.fadeInPending);
        // The target is a ratio to the note the voice was started with, 60. Hence it is 2^(4/12),
        // about 1.26, for 64 and 1 for the way back.
        EXPECT_NEAR (osc.glideRatio.target, ratio, 1.0e-5f);
        EXPECT_EQ (osc.glideRatio.remaining, 4800);

        // Nine blocks of 480 samples leave 480 of the 4800, so the glide can be checked shortly
        // before its end and then exactly at it. 480 also stays within the 512 samples prepared.
        for (int rendered = 0; rendered < 4800 - 480; rendered += 480)
            rig.render (voice, 480);
        EXPECT_EQ (osc.glideRatio.remaining, 480);
        EXPECT_NE (osc.glideRatio.current, ratio) << "still gliding";

        rig.render (voice, 480);
        EXPECT_EQ (osc.glideRatio.remaining, 0);
        EXPECT_NEAR (osc.glideRatio.current, ratio, 1.0e-5f);
    };

    rig.synth.noteOn (channel, 64, 1.0f);
    glidesTo (std::pow (2.0f, 4.0f / 12.0f));

    rig.synth.noteOff (channel, 64, 0.5f, true);
    EXPECT_TRUE (voice.isVoiceActive()) << "60 is still held";
    glidesTo (1.0f);
    // Moves within a mono line do not change the reported note, which was 60 while 64 sounded as
    // well.
    EXPECT_EQ (voice.getCurrentlyPlayingNote(), 60);
}

// A mono legato line struck as a chord (every key at the same sample, before
// the voice has rendered) plays the key the synthesiser holds last, on the
// main oscillators and the sampler zones alike.
TEST (PyxVoiceOscillators, AMonoLegatoChordStruckAtOnceSoundsItsLastKey)
{
    VoiceTestRig rig (48000.0, block);
    rig.useFlatEnvelopes();
    auto& voice = rig.addVoice<PyxVoice>();
    ASSERT_NO_FATAL_FAILURE (playSawOnTheFirstOscillator (rig));
    const auto file = pyx::test::writeMonoFile (pyx::test::makeTestFolder ("monoChord").getChildFile ("zone.wav"),
                                                pyx::test::ramp (48000));
    const PyxSamplerTable::Ptr table (new PyxSamplerTable (file));
    table->load();
    rig.giveSamplerZone (0, table);
    rig.synth.mono = true;
    rig.synth.legato = true;
    // 90 ms are 4320 samples. The pitch is checked after a single block of 512, so a glide from
    // the first key could not have arrived by then: notes struck before the first block have to
    // take effect at once.
    rig.synth.portamentoMs = 90.0f;

    for (const auto note : { 60, 64, 67 })
        rig.synth.noteOn (channel, note, 1.0f);
    rig.render (voice, block);

    ASSERT_EQ (rig.synth.heldNotes.getLast(), 67);
    const auto expected = WavetableVoiceOsc::keyTrackedFrequency (67, 1.0f);
    const auto& osc = *voice.wavetableOscs[0];
    // The product is the pitch that sounds. It holds whether the voice keeps 60 as its base and
    // moves the ratio, or starts again from 67 with a ratio of 1.
    EXPECT_NEAR (osc.frequency * osc.glideRatio.current, expected, 1.0e-2f) << "main oscillator";
    const auto& player = *voice.samplerOscs[0]->zonePlayers[0];
    ASSERT_TRUE (player.active.load());
    EXPECT_NEAR (player.frequency * player.glideRatio.current, expected, 1.0e-2f) << "sampler zone";
}

//==============================================================================
namespace
{
// Besides the level of its note into filter input 1, a constant into filter
// input 2.
class TwoInputVoice : public SignalTestVoice
{
public:
    using SignalTestVoice::SignalTestVoice;

    // Different from the 0.6 that note 60 puts into the first input, so the result shows which of
    // the two got through.
    static constexpr float secondInput = 0.25f;

protected:
    void renderMainOscillator (int index, int startSample, int numSamples) override
    {
        SignalTestVoice::renderMainOscillator (index, startSample, numSamples);

        // Done for one index, so once per pass. The inputs are clear before the first oscillator
        // renders, and a fill sets the level instead of adding to it.
        if (index == 0)
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (filterInputs[1].getWritePointer (ch), secondInput, numSamples);
    }
};

// Both filter slots' block data: a high cutoff, no resonance, no envelope, unit
// gain, no drive, the given model type (0: none).
void setFilterSlots (VoiceTestRig& rig, int firstType, int secondType)
{
    for (int s = 0; s < 2; ++s)
    {
        auto& data = rig.synth.filterSlots[(size_t) s];
        // Has to come before the fills, which write a whole block.
        data.ensureSize (block);
        data.filterType = s == 0 ? firstType : secondType;
        juce::FloatVectorOperations::fill (data.cutoff.getWritePointer (0), 0.8f, block);
        juce::FloatVectorOperations::fill (data.gain.getWritePointer (0), 1.0f, block);
        // The drive is read from the processor's parameter and not from the block data, so it is
        // set there.
        rig.processor.filterParameters[(size_t) s].drive->setValue (0.0f);
    }
}

// Type 0 means no model, so the types are the list positions plus 1. An unknown name gives -1 + 1
// = 0, which is why callers check that the result is above 0.
int filterTypeNamed (const char* name) { return filterModelDisplayNames().indexOf (name) + 1; }
} // namespace

TEST (PyxVoiceFilterStage, SeriesFeedsSlotTwoTheSumAndParallelAddsBothSlots)
{
    const auto highPass = filterTypeNamed ("HP 12T");
    const auto ladder = filterTypeNamed ("Mogy - LP");
    ASSERT_GT (highPass, 0);
    ASSERT_GT (ladder, 0);
    const float first = SignalTestVoice::levelOf (60), second = TwoInputVoice::secondInput;
    // The ladder passes a steady level raised by the square root of two,
    // a little less as it saturates; two of them in series share a pass.
    const float raised = 1.4142135f;

    // A steady level through the high-pass dies away.
    const struct
    {
        bool parallel;
        int firstType, secondType;
        // With inputs of 0.6 and 0.25 and no models, both routings give 0.85. A high-pass in slot
        // 2 silences everything in series, but in parallel it leaves the 0.6 of slot 1. Two
        // ladders in series give 1.414 x (0.25 + 1.414 x 0.6), about 1.55.
        float expected;
        float tolerance = 1.0e-3f;
    } cases[] = {
        { false, 0, 0, first + second },      { true, 0, 0, first + second },
        { false, 0, highPass, 0.0f },         { true, 0, highPass, first },
        { false, highPass, 0, second },       { true, highPass, 0, second },
        { false, highPass, highPass, 0.0f },  { true, highPass, highPass, 0.0f },
        { false, ladder, ladder, raised * (second + raised * first), 0.1f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << (c.parallel ? "parallel " : "series ") << c.firstType << " / " << c.secondType);
        // A new rig for each case, so that no filter starts with the state of the one before.
        VoiceTestRig rig;
        rig.useFlatEnvelopes();
        auto& voice = rig.addVoice<TwoInputVoice>();
        rig.processor.filtersParallel->setValue (c.parallel ? 1.0f : 0.0f);
        setFilterSlots (rig, c.firstType, c.secondType);

        rig.synth.noteOn (channel, 60, 1.0f);
        // With the block after these, 8192 samples have passed when the last one is read. By then
        // the response of the high-pass to the start of the note has died away.
        for (int i = 0; i < 15; ++i)
            rig.render (voice, block);

        const auto output = rig.render (voice, block);
        EXPECT_NEAR (output.getSample (0, block - 1), c.expected, c.tolerance);
        EXPECT_NEAR (output.getSample (1, block - 1), c.expected, c.tolerance);
    }
}

TEST (PyxVoiceFilterStage, DriveGlidesToFortyDecibelsOverAMillisecond)
{
    const auto lowPass = filterTypeNamed ("Mogy - LP");
    ASSERT_GT (lowPass, 0);

    // The ramp is a fixed time and not a fixed number of samples: one millisecond, with 44.1 taken
    // as 44.
    for (const auto& [rate, length] : { std::pair { 44100.0, 44 }, { 48000.0, 48 }, { 96000.0, 96 }, { 192000.0, 192 } })
    {
        SCOPED_TRACE (rate);
        VoiceTestRig rig (rate, block);
        rig.useFlatEnvelopes();
        auto& voice = rig.addVoice();
        setFilterSlots (rig, lowPass, 0);
        rig.synth.noteOn (channel, 60, 1.0f);

        for (int b = 0; b < PyxVoice::numFilterBanks; ++b)
            EXPECT_EQ (voice.filterBanks[(size_t) b].driveRamp.length, length) << "bank " << b;

        rig.processor.filterParameters[0].drive->setValue (1.0f);
        // Stops the ramp on its way: at 48 kHz 16 of 48 samples give 40 / 3, about 13.3 dB.
        rig.render (voice, 16);
        const auto& ramp = voice.filterBanks[0].driveRamp;
        EXPECT_EQ (ramp.target, 40.0f);
        EXPECT_EQ (ramp.remaining, length - 16);
        EXPECT_NEAR (ramp.current, 40.0f * 16.0f / (float) length, 1.0e-3f);
        // The drive stage has to get the moving value of the ramp and not its target, or the jump
        // the ramp avoids would be heard.
        EXPECT_EQ (voice.filterBanks[0].drive.amount, ramp.current);

        // 16 samples more than the ramp still needs, which shows that it stays on its target.
        rig.render (voice, length);
        EXPECT_EQ (ramp.remaining, 0);
        EXPECT_EQ (voice.filterBanks[0].drive.amount, 40.0f);
        EXPECT_EQ (voice.filterBanks[1].driveRamp.target, 0.0f) << "slot 2 has no model";
        EXPECT_TRUE (std::isfinite (rig.render (voice, block).getSample (0, block - 1)));
    }
}

//==============================================================================
TEST_F (PyxVoiceRender, EnvelopePeakFollowsVelocityAndItsSensitivity)
{
    struct Case
    {
        float sensitivityPercent, velocity, peak;
    };

    // At full sensitivity the peak is 1.27 times the velocity, so MIDI velocity 100 gives exactly
    // 1. A negative sensitivity uses 1 minus the velocity instead, so soft notes get the high
    // peak. At 0 the velocity has no effect.
    for (const auto& c : { Case { 100, 1.0f, 1.27f }, Case { 100, 0.0f, 0.0f }, Case { -100, 0.0f, 1.27f },
                           Case { -100, 1.0f, 0.0f }, Case { 0, 0.3f, 1.0f }, Case { 100, 100.0f / 127.0f, 1.0f } })
    {
        VoiceTestRig::setReal (*rig.processor.ampEnvParameters.velocity, c.sensitivityPercent);
        play (60, c.velocity);
        EXPECT_TRUE (samplesEqual (render(), 0, block, 0.6f * c.peak))
            << c.sensitivityPercent << " % at velocity " << c.velocity;
        // Frees the voice at once, so that the next case starts a note of its own instead of
        // stealing this one.
        rig.synth.allNotesOff (0, false);
    }
}

TEST_F (PyxVoiceRender, OscillatorGainsAndFilterAmountsFollowVelocity)
{
    struct Case
    {
        float sensitivity, velocity, oscillatorGain, morphAmount, filterAmount;
    };

    // The gain moves from 1 towards 1.27 times the velocity by the share of the sensitivity: 0.5
    // at velocity 0 gives 1 - 0.5 = 0.5. The morph and filter amounts start from 0 instead, so the
    // same case gives 0. Negative values mirror the velocity for all three.
    for (const auto& c : { Case { 1.0f, 1.0f, 1.27f, 1.0f, 1.0f }, Case { 0.0f, 0.6f, 1.0f, 0.0f, 0.0f },
                           Case { -1.0f, 0.0f, 1.27f, 1.0f, 1.0f }, Case { 0.5f, 0.0f, 0.5f, 0.0f, 0.0f },
                           Case { -0.5f, 1.0f, 0.5f, 0.0f, 0.0f } })
    {
        auto& osc = *voice.wavetableOscs[1];
        const auto& parameters = rig.processor.mainOscParameters[1];
        VoiceTestRig::setReal (*parameters.mixer.velocity, 100.0f * c.sensitivity);
        VoiceTestRig::setReal (*parameters.morphVelocity, 100.0f * c.sensitivity);
        // The zone player holds its sensitivity as -1 to 1, while the parameters around it take
        // per cent.
        voice.samplerOscs[2]->zonePlayers[0]->velocitySensitivity = c.sensitivity;
        VoiceTestRig::setReal (*rig.processor.filterParameters[1].velocity, 100.0f * c.sensitivity);

        play (60, c.velocity);

        // The gains are ramps, so the note start is checked by their targets; no block has been
        // rendered that would move them.
        EXPECT_FLOAT_EQ (osc.velocityGain.target, c.oscillatorGain) << c.sensitivity << " at " << c.velocity;
        EXPECT_FLOAT_EQ (voice.samplerOscs[2]->zonePlayers[0]->velocityGain.target, c.oscillatorGain);
        EXPECT_FLOAT_EQ (osc.morphVelocityAmount, c.morphAmount);
        EXPECT_FLOAT_EQ (voice.filterVelocityAmount[1], c.filterAmount);
        rig.synth.allNotesOff (0, false);
    }
}

//==============================================================================
TEST_F (PyxVoiceRender, SyncedModulatorsTakeTheirRateFromTheTempo)
{
    auto& lfo = rig.processor.lfoParameters[0];
    auto& gEnv = rig.processor.gEnvParameters[0];
    VoiceTestRig::setReal (*lfo.sync, 1.0f);
    VoiceTestRig::setReal (*gEnv.sync, 1.0f);
    voice.gEnvs[0]->start (false);

    struct Case
    {
        int division;
        double bpm;
        int denominator;
        float hz;
    };

    // Division 13 is a whole note: four beats at 120 bpm take 2 s, so 0.5 Hz. Division 19 is a
    // quarter of that. At 5 bpm the result is 1/24 Hz, the rate for 10 bpm, where 5 would give
    // 1/48. A denominator of 8 halves the rate.
    for (const auto& c : { Case { 13, 120.0, 4, 0.5f }, Case { 0, 120.0, 4, 1.0f / 48.0f }, Case { 13, 5.0, 4, 1.0f / 24.0f },
                           Case { 19, 120.0, 4, 2.0f }, Case { 13, 120.0, 8, 0.25f } })
    {
        VoiceTestRig::setReal (*lfo.syncRate, (float) c.division);
        VoiceTestRig::setReal (*gEnv.syncRate, (float) c.division);
        rig.host.bpm = c.bpm;
        rig.host.timeSigDenominator = c.denominator;

        // Called directly, so the rates can be read without rendering a block.
        voice.updateLfoSettings (0);
        voice.updateGEnvSettings (0);
        EXPECT_FLOAT_EQ (voice.lfos[0]->getRate(), c.hz) << c.division << " at " << c.bpm;
        EXPECT_FLOAT_EQ (voice.gEnvs[0]->getRate(), c.hz) << c.division << " at " << c.bpm;
    }

    // Without sync the rate comes from the parameter in Hz, and tempo and division no longer
    // count.
    VoiceTestRig::setReal (*lfo.sync, 0.0f);
    VoiceTestRig::setReal (*lfo.rate, 7.0f);
    voice.updateLfoSettings (0);
    EXPECT_NEAR (voice.lfos[0]->getRate(), 7.0f, 1.0e-4f);
}

TEST_F (PyxVoiceRender, SyncedModulatorsFollowThePlayingHostUnlessTheyRetrigger)
{
    auto& lfo = rig.processor.lfoParameters[0];
    auto& gEnv = rig.processor.gEnvParameters[0];
    VoiceTestRig::setReal (*lfo.sync, 1.0f);
    VoiceTestRig::setReal (*gEnv.sync, 1.0f);
    VoiceTestRig::setReal (*lfo.syncRate, 13.0f); // a whole note: four beats
    VoiceTestRig::setReal (*gEnv.syncRate, 13.0f);
    play (60);
    render();
    voice.gEnvs[0]->start (false);
    rig.host.ppqPosition = 3.0;

    // A span later in the block meets the host further on: 6000 samples at
    // 48 kHz and 120 bpm are a quarter beat.
    struct Case
    {
        bool playing, retrig;
        int spanStart;
        float phase;
    };

    // Beat 3 of 4 is phase 0.75, and a start 6000 samples later is beat 3.25, so 0.8125. With the
    // host stopped or with retrig on, the phase must stay near the 0.1 set below.
    for (const auto& c : { Case { true, false, 0, 0.75f }, Case { true, false, 6000, 0.8125f },
                           Case { false, false, 6000, 0.1f }, Case { true, true, 6000, 0.1f } })
    {
        rig.host.isPlaying = c.playing;
        VoiceTestRig::setReal (*lfo.retrig, c.retrig ? 1.0f : 0.0f);
        VoiceTestRig::setReal (*gEnv.retrig, c.retrig ? 1.0f : 0.0f);
        voice.lfos[0]->setPhase (0.1f);
        voice.gEnvs[0]->setPosition (0.1f);

        rig.render (voice, 1, c.spanStart);
        EXPECT_NEAR (voice.lfos[0]->getPhase(), c.phase, 1.0e-5f) << c.playing << c.retrig << " at " << c.spanStart;
        EXPECT_NEAR (voice.gEnvs[0]->getPosition(), c.phase, 1.0e-5f) << c.playing << c.retrig << " at " << c.spanStart;
    }
}

TEST_F (PyxVoiceRender, TheFirstRenderingVoicePublishesTheLfoPhases)
{
    rig.synth.lfoPhaseRequested.fill (true);
    voice.lfos[1]->setPhase (0.25f);
    // Answers the request for this LFO alone: its phase is copied and its flag cleared, while the
    // others keep waiting. A voice that updates later in the block finds the flag cleared and does
    // not overwrite the value.
    voice.updateLfoSettings (1);

    EXPECT_FALSE (rig.synth.lfoPhaseRequested[1]);
    EXPECT_TRUE (rig.synth.lfoPhaseRequested[0]);
    EXPECT_FLOAT_EQ (rig.synth.lfoPhase[1], 0.25f);
}

TEST_F (PyxVoiceRender, AnLfoWithRetrigRestartsInEveryActiveVoice)
{
    auto& other = rig.addVoice();
    connect (0, "LFO 1", "Volume All", 0.01f);
    VoiceTestRig::setReal (*rig.processor.lfoParameters[0].rate, 5.0f);
    VoiceTestRig::setReal (*rig.processor.lfoParameters[0].depth, 100.0f);
    play (60);

    // Four blocks at 5 Hz are about a fifth of a cycle, so the phase has moved but not wrapped
    // back to 0.
    for (int b = 0; b < 4; ++b)
        render();

    ASSERT_GT (voice.lfos[0]->getPhase(), 0.0f);

    VoiceTestRig::setReal (*rig.processor.lfoParameters[0].retrig, 1.0f);
    play (64); // starts the other voice
    ASSERT_TRUE (other.isVoiceActive());
    // This voice did not get the new note, and its LFO has to restart all the same, so that all
    // voices stay in step.
    EXPECT_FLOAT_EQ (voice.lfos[0]->getPhase(), 0.0f);
    EXPECT_FLOAT_EQ (other.lfos[0]->getPhase(), 0.0f);

    // Without retrig a new note starts from the synthesiser's running phase.
    VoiceTestRig::setReal (*rig.processor.lfoParameters[0].retrig, 0.0f);
    rig.synth.lfoPhase[0] = 0.4f;
    render();
    // Velocity 1 without a tail frees the voice at once, so the next note starts it afresh.
    other.stopNote (1.0f, false);
    play (67);
    EXPECT_FLOAT_EQ (other.lfos[0]->getPhase(), 0.4f);
}

TEST_F (PyxVoiceRender, ModulatedLfoSettingsAreFollowedSampleBySample)
{
    auto& rate = *rig.processor.lfoParameters[0].rate;
    connect (0, "LFO 1", "Volume All", 0.01f);
    connect (1, "Velocity", rate.idName, 0.5f);
    VoiceTestRig::setReal (rate, 1.0f);
    play (60, 1.0f);
    render();

    // The modulation is added to the normalised value, limited to 1 and then converted to Hz.
    // Adding 0.5 to the rate in Hz would give another result.
    EXPECT_FLOAT_EQ (voice.lfos[0]->getRate(), rate.normalisedToReal (juce::jmin (1.0f, rate.getValue() + 0.5f)));
}

TEST_F (PyxVoiceRender, AnEnvelopeFollowsItsCurveWhileModulatorsRunSampleBySample)
{
    // An LFO rate route puts the block into the sample-by-sample mode.
    auto& pitch = *rig.processor.mainOscParameters[0].mixer.pitchCoarse;
    connect (0, "Mod Env 1", pitch.idName, 1.0f);
    connect (1, "LFO 1", rig.processor.lfoParameters[0].rate->idName, 0.1f);
    VoiceTestRig::setReal (*rig.processor.modEnvParameters[0].attack, 0.05f); // 2400 samples
    VoiceTestRig::setReal (*rig.processor.modEnvParameters[0].amount, 100.0f);
    play (60);
    render();
    // This block covers samples 512 to 1023 of an attack of 2400, so the envelope rises all the
    // way through it.
    render();

    // The second block of the attack: every sample a step higher.
    const auto* values = pitch.modulationBuffer.getReadPointer (0);
    const auto step = values[1] - values[0];
    // If the values stood still, all differences would be 0 and the loop below would pass without
    // proving anything.
    ASSERT_GT (step, 0.0f);

    // An envelope that moved once per block, or more than once per sample, would show up as an
    // uneven step.
    for (int i = 1; i < block; ++i)
        ASSERT_NEAR (values[i] - values[i - 1], step, 1.0e-5f) << "sample " << i;
}

//==============================================================================
TEST_F (PyxVoiceRender, AftertouchGlidesOverFiveHundredTwelveSamples)
{
    auto& source = *voice.afterTouchSource;
    voice.aftertouchChanged (127);
    EXPECT_FLOAT_EQ (source.target, 1.0f);
    EXPECT_EQ (source.remaining, 512);
    EXPECT_FLOAT_EQ (source.step, 1.0f / 512.0f);

    // The source needs its buffer prepared before it can render into it.
    source.prepare (512, 48000.0);
    source.render (source.buffer.getWritePointer (0), 0, 512);
    EXPECT_FLOAT_EQ (source.current, 1.0f);

    voice.aftertouchChanged (127); // the same value again changes nothing
    EXPECT_EQ (source.remaining, 0);

    auto& pressure = *voice.channelPressureSource;
    // The source already stands at 0, so a comparison with its level would skip this message. It
    // must compare with the last value received, and here there is none.
    voice.channelPressureChanged (0); // a first value of 0 still sets the ramp
    EXPECT_EQ (pressure.length, 512);
    EXPECT_EQ (pressure.remaining, 512);
    EXPECT_FLOAT_EQ (pressure.target, 0.0f);
}

//==============================================================================
TEST (PyxVoiceRealTime, NotesAndBlocksDoNotAllocateOncePrepared)
{
    // Blocks shorter and longer than what a note start prepares the modulators
    // for; the transconductance cascade alone, then two driven ladders in
    // series, which share a pass.
    const struct
    {
        // The block length is also what the rig prepares for, so it has to be known before any
        // voice exists.
        int block, firstType, secondType;
    } cases[] = { { 256, 1, 0 }, { 1024, 2, 2 } };

    for (const auto [block, firstType, secondType] : cases)
    {
        VoiceTestRig rig (48000.0, block);
        rig.useFlatEnvelopes();

        // Recording the calls would make a list grow during rendering and be counted as an
        // allocation.
        for (int i = 0; i < 4; ++i)
            rig.addVoice().recordCalls = false;

        auto& tree = *rig.synth.modMatrixTree;
        tree.setConnection (0, "LFO 1", "Volume All", 0.2f);
        tree.setConnection (1, "Mod Env 1", "Pitch Coarse All", 0.1f);
        tree.setConnection (2, "LFO 2", rig.processor.lfoParameters[0].rate->idName, 0.3f); // sample by sample
        tree.setConnection (3, "G-Env 1", rig.processor.filterParameters[0].freq->idName, 0.2f);

        for (size_t s = 0; s < 2; ++s)
        {
            auto& slot = rig.synth.filterSlots[s];
            slot.ensureSize (block);
            slot.filterType = s == 0 ? firstType : secondType;
            juce::FloatVectorOperations::fill (slot.cutoff.getWritePointer (0), 0.5f, block);
            juce::FloatVectorOperations::fill (slot.gain.getWritePointer (0), 1.0f, block);
            // The type goes into the block data and into the parameter, so both agree on the
            // model.
            VoiceTestRig::setReal (*rig.processor.filterParameters[s].type, (float) slot.filterType);
            VoiceTestRig::setReal (*rig.processor.filterParameters[s].drive, 50.0f);
        }

        juce::AudioBuffer<float> output (2, block);
        const juce::MidiBuffer noMidi;
        const auto play = [&] (int round)
        {
            // 7 and 24 have no common factor, so the notes run through all 24 semitones from 48 to
            // 71 before one comes again.
            const int note = 48 + (round * 7) % 24;
            rig.synth.noteOn (channel, note, 0.8f);
            output.clear();
            rig.synth.renderNextBlock (output, noMidi, 0, block);
            // Even rounds release with a tail and odd ones without, so both ways of ending a note
            // are counted.
            rig.synth.noteOff (channel, note, 0.5f, round % 2 == 0);
            // Half a block, so that the length changes from call to call.
            rig.synth.renderNextBlock (output, noMidi, 0, block / 2);
        };

        // Counted from the first note: ensureBufferSize has prepared everything.
        const pyx::test::ScopedMallocCounter counter;

        // The note pattern repeats after 24 rounds, so 200 rounds go through it more than eight
        // times, with tails of earlier notes still sounding.
        for (int round = 0; round < 200; ++round)
            play (round);

        EXPECT_EQ (counter.getCalls(), 0u) << "blocks of " << block;
        EXPECT_GT (output.getMagnitude (0, block / 2), 0.0f); // the voices did sound
    }
}
