/*
 * Plays keys, pedal and wheels into a synthesiser and checks which voices it picks and what it
 * tells them to do. The fixture fills the synth with voices that log their events, so a test acts
 * through the synth, then compares a voice's log with the expected events and looks at the lists
 * of held notes and held voices. Logs grow until they are taken or cleared, so they are emptied
 * between setting up and the step under test. Tests that loop over cases share one synth, so each
 * round first stops the voices and sets the modes it depends on. The remaining tests cover the
 * state after construction, the factory sub waveforms, allocation, the wheel ramps and the
 * listeners.
 */
#include "engine/voice/PyxSynth.h"

#include "core/plugin/Folders.h"
#include "core/parameters/IntParameter.h"
#include "support/MallocCounter.h"
#include "support/TestSynthVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using pyx::test::TestSynthVoice;
using Event = TestSynthVoice::Event;

namespace
{
constexpr int channel = 1;
constexpr float velocity = 0.5f;
// Differs from the note-on velocity, so a restart that took the velocity of the released key would
// not match the expected event.
constexpr float releaseVelocity = 0.25f;

// A synthesiser with 32 recording voices and a bend range of 2 semitones.
class PyxSynthNotes : public ::testing::Test
{
protected:
    PyxSynthNotes()
    {
        synth.bendRange = &bendRange;
        // setValue takes the normalised value from 0 to 1, so the semitones are converted first.
        bendRange.setValue (bendRange.realToNormalised (2.0f));

        // The synthesiser owns the voices it is given. All tests of the fixture have the full
        // number; those about polyphony lower synth.polyphony instead of adding fewer voices.
        for (int i = 0; i < PyxSynth::maxVoices; ++i)
            synth.addVoice (new TestSynthVoice (synth));

        synth.setCurrentPlaybackSampleRate (48000.0); // stops every voice
        // Whatever that stop left in the logs must not stand before the first event a test
        // expects.
        forgetEvents();
    }

    ~PyxSynthNotes() override
    {
        // Takes back what setNoteOptim stores, so that a later reader of the same settings does
        // not find one test's value.
        synth.globalSettings->properties.removeValue ("noteOptim");
    }

    // The cast holds because the constructor adds TestSynthVoice objects and nothing else. The
    // index must be below getNumVoices(): getVoice gives null beyond it, and that would be
    // dereferenced here.
    TestSynthVoice& voice (int index) { return *static_cast<TestSynthVoice*> (synth.getVoice (index)); }

    void play (std::initializer_list<int> notes)
    {
        // The keys go down in the order of the list, which the tests rely on for the age of the
        // voices and the order of the held notes.
        for (const int note : notes)
            synth.noteOn (channel, note, velocity);
    }

    // The last argument allows a tail: the voice goes into its release instead of falling silent
    // at once.
    void release (int note) { synth.noteOff (channel, note, releaseVelocity, true); }

    // Controller 64 is the MIDI sustain pedal; 127 is fully down and 0 is up.
    void pedal (bool down) { synth.handleController (channel, 64, down ? 127 : 0); }

    // The index of the voice sounding note, or -1.
    int voicePlaying (int note)
    {
        // The lowest index wins when two voices carry the same note. A voice in its release or
        // held by the pedal still reports its note and is found too.
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->getCurrentlyPlayingNote() == note)
                return i;

        return -1;
    }

    // Copied to a vector, oldest key first, so that a test can compare the whole list with one
    // expected value.
    std::vector<int> heldNotes() const { return { synth.heldNotes.begin(), synth.heldNotes.end() }; }

    void forgetEvents()
    {
        for (int i = 0; i < synth.getNumVoices(); ++i)
            voice (i).events.clear();
    }

    void setNoteOptim (bool on)
    {
        synth.globalSettings->properties.setValue ("noteOptim", on);
        // Called by hand to apply the setting at once; a change message from the broadcaster
        // itself would arrive later, through the message loop.
        synth.changeListenerCallback (&synth.globalSettings->properties);
    }

    PyxSynth synth;
    IntParameter bendRange { "bendRange", "Bend Range", 1, 24, 1, 1, {} };
};
} // namespace

//==============================================================================
TEST (PyxSynth, StartsWithItsDefaults)
{
    PyxSynth synth;

    EXPECT_EQ (synth.getNumVoices(), 0);
    ASSERT_EQ (synth.getNumSounds(), 1);
    EXPECT_NE (dynamic_cast<PyxSound*> (synth.getSound (0).get()), nullptr);
    // The member and the list refer to the same object, not to two sounds of the same type.
    EXPECT_EQ (synth.getSound (0).get(), synth.sound.get());

    EXPECT_EQ (synth.polyphony, 32);
    EXPECT_FALSE (synth.mono);
    EXPECT_EQ (synth.lastNote, -1);
    EXPECT_TRUE (synth.heldNotes.isEmpty());
    const auto saw = PyxSynth::getDefaultWavetableFile().getFullPathName();
    EXPECT_EQ (synth.mainOscFiles, juce::StringArray (saw, saw, saw)) << "every main oscillator starts on the saw";
    EXPECT_EQ (synth.samplerOscFiles, juce::StringArray ("", "", ""));
    EXPECT_TRUE (synth.subOscFiles.isEmpty());

    EXPECT_EQ ((double) synth.pitchWheelValue.getValue(), 0.5);
    // The value stays void until a mod wheel message arrives. Tests below use this to tell that
    // the wheel itself has not moved.
    EXPECT_TRUE (synth.modWheelValue.getValue().isVoid());
    EXPECT_EQ (synth.pitchRatio.current, 1.0f);
    EXPECT_EQ (synth.pitchRatio.target, 1.0f);
    EXPECT_EQ (synth.pitchRatio.length, 1024);
    EXPECT_EQ (synth.pitchRatioBuffer.getNumChannels(), 1);
    EXPECT_EQ (synth.pitchRatioBuffer.getNumSamples(), 512);

    for (auto* source : { &synth.modWheelSource, &synth.pitchBendSource })
    {
        EXPECT_EQ (source->idName, source->displayName);
        EXPECT_TRUE (source->isGlobal);
        // This is the ramp length before any wheel has moved; the first movement changes it to
        // 2048, as the wheel tests show.
        EXPECT_EQ (source->length, 256);
        EXPECT_EQ (source->current, 0.0f);
        EXPECT_EQ (source->buffer.getNumSamples(), 1);
    }
    EXPECT_EQ (synth.modWheelSource.idName, "Mod Wheel");
    EXPECT_EQ (synth.pitchBendSource.idName, "Pitch Bend");

    for (auto& data : synth.oscData)
    {
        EXPECT_TRUE (data.active);
        EXPECT_EQ (data.numVoices, 1);
    }
    // The starting -1 is neither 0, which the voice tests use for a slot without a model, nor one
    // of the model types, which count from 1.
    for (auto& slot : synth.filterSlots)
        EXPECT_EQ (slot.filterType, -1);

    ASSERT_NE (synth.noteNameLists, nullptr);
    // The index is the MIDI note number, with C at multiples of 12: 48 / 12 - 1 gives octave 3,
    // and 123 is three semitones above C9. The 124 names therefore cover notes 0 to 123, not all
    // 128.
    EXPECT_EQ (synth.noteNameLists->sharpNames.size(), 124);
    EXPECT_EQ (synth.noteNameLists->sharpNames[48], "C3");
    EXPECT_EQ (synth.noteNameLists->flatNames[49], "Db3");
    EXPECT_EQ (synth.noteNameLists->flatNames[123], "Eb9");
}

TEST (PyxSynth, BuildsBothMatrixTreesWithSixteenEmptySlots)
{
    PyxSynth synth;

    for (const auto& [tree, type] : { std::pair { synth.macroMatrixTree, "MacroMatrix" },
                                      std::pair { synth.modMatrixTree, "ModMatrix" } })
    {
        SCOPED_TRACE (type);
        // This check and the one on the number of children are fatal: the lines below dereference
        // tree, and with no children the loop would pass without having looked at a slot.
        ASSERT_NE (tree, nullptr);
        EXPECT_EQ (tree->slotCount, 16);
        EXPECT_EQ (tree->tree.getType().toString(), type);
        ASSERT_EQ (tree->tree.getNumChildren(), 16);

        for (const auto& slot : tree->tree)
        {
            EXPECT_EQ (slot.getType().toString(), "connection");
            EXPECT_EQ (slot["source"].toString(), "");
            EXPECT_EQ (slot["dest"].toString(), "");
            EXPECT_EQ ((double) slot["depth"], 1.0);
            EXPECT_FALSE ((bool) slot["invert"]);
            EXPECT_TRUE ((bool) slot["active"]);
            EXPECT_FALSE ((bool) slot["readonlysource"]);
            EXPECT_FALSE ((bool) slot["readonlydestination"]);
        }
    }
}

//==============================================================================
namespace
{
// Writes sub waveforms into the factory "Subs" folder and removes them again.
class FactorySubTables : public ::testing::Test
{
protected:
    // Runs even after a failed assertion, so no waveform of one test is found by the next.
    ~FactorySubTables() override { subsFolder.deleteRecursively(); }

    juce::File write (const juce::String& name, juce::AudioFormat& format, int numSamples)
    {
        subsFolder.createDirectory();
        const auto file = subsFolder.getChildFile (name);
        // The writer takes over the stream, hence release(). It is destroyed on return, which
        // completes the header and closes the file before a synth can open it.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (file.createOutputStream().release(), 44100.0, 1, 16, {}, 0));

        juce::AudioBuffer<float> samples (1, numSamples);
        samples.clear();
        // With no samples the file gets its header alone, which gives a file that opens but has
        // nothing to play.
        if (numSamples > 0)
            writer->writeFromAudioSampleBuffer (samples, 0, numSamples);
        return file;
    }

    const juce::File subsFolder = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName)
                                      .getChildFile ("Waves/Factory/Subs");
};
} // namespace

TEST_F (FactorySubTables, ListsTheDefaultSubWaveformsInTheOrderOfTheSubWaveChoice)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    // The files are written as Sine, Triangle, Square but expected with Square first and Sine
    // last. The result thus follows the fixed places of the choice, neither the order of writing
    // nor the alphabet.
    const auto sine = write ("Sine.aif", aiff, 2048);
    write ("Triangle.wav", wav, 0); // opens, but holds no samples
    const auto square = write ("Square.wav", wav, 2048);

    // Built after the files are in place: nothing is called between construction and the checks,
    // so the synth has to read the folder while it is constructed.
    PyxSynth synth;

    // A file that cannot be read leaves its choice empty; the others keep their places.
    EXPECT_EQ (synth.subOscDefaultNames, juce::StringArray ("Square", "", "Sine"));
    EXPECT_EQ (synth.subOscDefaultPaths, juce::StringArray (square.getFullPathName(), "", sine.getFullPathName()));
}

TEST_F (FactorySubTables, MissingFolderLeavesEveryChoiceEmpty)
{
    PyxSynth synth;

    EXPECT_EQ (synth.subOscDefaultNames, juce::StringArray ("", "", ""));
    EXPECT_EQ (synth.subOscDefaultPaths, juce::StringArray ("", "", ""));
}

//==============================================================================
TEST_F (PyxSynthNotes, MonoLegatoGlidesWithoutRetriggerAndReturnsToThePreviousKey)
{
    synth.mono = true;
    synth.legato = true;
    synth.portamentoMs = 100.0f;

    play ({ 60 });
    EXPECT_EQ (voice (0).takeEvents(), std::vector { Event::start (60, velocity) }) << "normal start, no glide";

    play ({ 64 });
    // The arguments are the note, whether the envelopes retrigger, the glide time in ms and the
    // velocity. Legato with 60 still held gives a glide without a retrigger.
    EXPECT_EQ (voice (0).takeEvents(), std::vector { Event::restart (64, false, 100.0f, velocity) });
    EXPECT_EQ (heldNotes(), (std::vector { 60, 64 }));
    EXPECT_EQ (synth.lastNote, 64);
    // Two keys are held but one voice carries both, so it is listed once.
    EXPECT_EQ (synth.heldVoices.size(), 1);
    EXPECT_EQ (synth.heldVoices.getLast(), &voice (0));

    release (64);
    EXPECT_EQ (voice (0).takeEvents(), std::vector { Event::restart (60, false, 100.0f, velocity) });
    EXPECT_EQ (heldNotes(), std::vector { 60 });

    release (60);
    EXPECT_EQ (voice (0).takeEvents(), (std::vector { Event::stop (true), Event::rearm() })) << "released with its tail";
    EXPECT_TRUE (heldNotes().empty());

    // Mono mode keeps to voice 0, although 31 others are free.
    for (int i = 1; i < synth.getNumVoices(); ++i)
        EXPECT_TRUE (voice (i).events.empty()) << "voice " << i;

    // Ends the tail. Without it, 67 would reach a voice in its release and come as a restart, not
    // as a start.
    voice (0).finishRelease();
    play ({ 67 });
    EXPECT_EQ (voice (0).takeEvents(), std::vector { Event::start (67, velocity) }) << "after silence: a new start";
}

TEST_F (PyxSynthNotes, MonoNoteOnWhileSoundingRestartsTheVoice)
{
    struct Case
    {
        const char* name;
        bool legato, slide;
        float portamentoMs;
        bool firstKeyReleased; // the voice is in its release when the second key comes
        Event expected;
    };

    // The envelopes keep running only with legato on and the first key still down. The glide takes
    // the portamento time if that key is down or slide is on, and 0 ms otherwise: the fourth case
    // therefore expects 0 and the fifth 100.
    const Case cases[] = {
        { "legato off retriggers", false, false, 100.0f, false, Event::restart (64, true, 100.0f, velocity) },
        { "legato on, key held", true, false, 100.0f, false, Event::restart (64, false, 100.0f, velocity) },
        { "no portamento, no glide", true, false, 0.0f, false, Event::restart (64, false, 0.0f, velocity) },
        { "release retriggers despite legato", true, false, 100.0f, true, Event::restart (64, true, 0.0f, velocity) },
        { "slide glides from a release", true, true, 100.0f, true, Event::restart (64, true, 100.0f, velocity) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Channel 0 means every channel, and without a tail voice 0 is free at once. Otherwise the
        // first key of the next case would itself be a restart.
        synth.allNotesOff (0, false);
        forgetEvents();
        synth.mono = true;
        synth.legato = c.legato;
        synth.slide = c.slide;
        synth.portamentoMs = c.portamentoMs;

        play ({ 60 });
        if (c.firstKeyReleased)
            release (60);
        forgetEvents();

        play ({ 64 });
        EXPECT_EQ (voice (0).takeEvents(), std::vector { c.expected });
        // Even a voice in its release is used again, so the second key must not move on to a free
        // voice.
        EXPECT_TRUE (voice (1).events.empty());
    }
}

TEST_F (PyxSynthNotes, MonoReturnsToAHeldKeyAtThatKeysOwnVelocity)
{
    synth.mono = true;
    synth.noteOn (channel, 60, 0.3f);
    synth.noteOn (channel, 64, 0.9f);
    synth.noteOn (channel, 67, 0.6f);
    forgetEvents();

    // Lifting 67 returns to 64 at 0.9, then lifting 64 returns to 60 at 0.3. Neither the note-off
    // velocity 0 nor the 0.6 of the last key may appear.
    synth.noteOff (channel, 67, 0.0f, true);
    synth.noteOff (channel, 64, 0.0f, true);
    EXPECT_EQ (voice (0).takeEvents(), (std::vector { Event::restart (64, true, 0.0f, 0.9f), Event::restart (60, true, 0.0f, 0.3f) }));
}

TEST_F (PyxSynthNotes, MonoReleaseOfAnOlderKeyChangesNothing)
{
    synth.mono = true;
    play ({ 60, 64 });
    forgetEvents();

    release (60);

    EXPECT_TRUE (voice (0).events.empty());
    EXPECT_EQ (heldNotes(), std::vector { 64 });
    // The voice reports the note it was started with: the move to 64 was a restart, which does not
    // change that number.
    EXPECT_EQ (voice (0).getCurrentlyPlayingNote(), 60) << "the line keeps sounding";
}

//==============================================================================
TEST_F (PyxSynthNotes, StealsByTheFiveRulesAmongTheFirstPolyphonyVoices)
{
    enum class Before { nothing, releaseKey, releaseKeyUnderPedal };

    struct Case
    {
        const char* name;
        int polyphony;
        std::vector<int> notes;
        Before before;
        int releasedNote;
        int newNote;
        int expectedStolenNote; // the note the taken voice played
    };

    // In the first case 60 and 72 are protected as lowest and highest, and 64 is the older of the
    // other two. Released keys come before that rule: 67 goes although 64 is older. A voice
    // already on the new note comes before a released one, so in the sixth case 67 is taken and
    // not 64. With 60 and 72 alone, both are protected and the older one goes.
    const Case cases[] = {
        { "oldest that is neither lowest nor highest", 4, { 60, 64, 67, 72 }, Before::nothing, 0, 62, 64 },
        { "lowest started first", 4, { 64, 60, 72, 67 }, Before::nothing, 0, 62, 64 },
        { "highest and lowest in the middle", 4, { 67, 72, 60, 64 }, Before::nothing, 0, 62, 67 },
        { "a released voice before an older held one", 4, { 60, 64, 67, 72 }, Before::releaseKey, 67, 62, 67 },
        { "a key up under the pedal before an older one", 4, { 60, 64, 67, 72 }, Before::releaseKeyUnderPedal, 67, 62, 67 },
        { "the voice on the same note first", 4, { 60, 64, 67, 72 }, Before::releaseKey, 64, 67, 67 },
        { "only protected voices: the older one", 2, { 60, 72 }, Before::nothing, 0, 65, 60 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        synth.allNotesOff (0, false);
        // The previous case may have left the pedal down, which would keep a released key of this
        // one from entering its release.
        pedal (false);
        synth.polyphony = c.polyphony;

        if (c.before == Before::releaseKeyUnderPedal)
            pedal (true);

        for (const int note : c.notes)
            play ({ note });

        if (c.before != Before::nothing)
            release (c.releasedNote);

        // Looked up before the new note, because stealing changes the note the voice reports.
        const int expectedVoice = voicePlaying (c.expectedStolenNote);
        ASSERT_GE (expectedVoice, 0);
        ASSERT_LT (expectedVoice, c.polyphony);
        forgetEvents();

        play ({ c.newNote });

        EXPECT_EQ (voice (expectedVoice).getCurrentlyPlayingNote(), c.newNote);
        // The last event is enough here: a stolen voice may also log the end of its old note
        // before the new start.
        EXPECT_EQ (voice (expectedVoice).events.back(), Event::start (c.newNote, velocity));

        // Voices beyond the polyphony are free, so a synth that ignored the limit would use one of
        // them instead of stealing.
        for (int i = c.polyphony; i < synth.getNumVoices(); ++i)
            EXPECT_FALSE (voice (i).isVoiceActive()) << "voice " << i << " is beyond the polyphony";
    }
}

TEST_F (PyxSynthNotes, MarksVoicesOfARepeatedNoteOnlyWithNoteOptimInPolyMode)
{
    struct Case
    {
        const char* name;
        bool noteOptim, mono;
        int polyphony;
        bool expectMarked;
    };

    const Case cases[] = {
        { "on, poly 8", true, false, 8, true },
        { "off, poly 8", false, false, 8, false },
        { "on, polyphony 1", true, false, 1, false },
        { "on, mono", true, true, 8, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        synth.allNotesOff (0, false);
        // allNotesOff leaves this list alone, so a voice from the previous case would still be in
        // it.
        synth.heldVoices.clear();
        setNoteOptim (c.noteOptim);
        synth.mono = c.mono;
        synth.polyphony = c.polyphony;

        play ({ 60 });
        play ({ 60 });

        // Voice 0 is marked in the first case and expected unmarked in the second, so the mark
        // must not outlast the note it was set for.
        EXPECT_EQ (voice (0).sameNoteMark, c.expectMarked);
        EXPECT_EQ (synth.heldVoices.contains (&voice (0)), ! c.expectMarked || c.polyphony == 1)
            << "a marked voice leaves the held voices";
    }

    // The setting is read from the settings file only.
    setNoteOptim (true);
    juce::ChangeBroadcaster other;
    // The stored value and the synth now disagree. A callback that names another broadcaster must
    // leave it that way.
    synth.globalSettings->properties.setValue ("noteOptim", false);
    synth.changeListenerCallback (&other);
    EXPECT_TRUE (synth.noteOptim);
}

TEST_F (PyxSynthNotes, SustainPedalHoldsReleasedKeysUntilItIsLifted)
{
    pedal (true);
    play ({ 60 });
    release (60);

    EXPECT_EQ (voice (0).takeEvents(), std::vector { Event::start (60, velocity) }) << "no stop while the pedal is down";
    EXPECT_TRUE (voice (0).isVoiceActive());
    EXPECT_TRUE (heldNotes().empty());
    // The held lists follow the keys and not the sound: the voice still sounds under the pedal but
    // is in neither list.
    EXPECT_EQ (synth.heldVoices.size(), 0);

    play ({ 60 });
    EXPECT_EQ (voice (0).takeEvents(), std::vector { Event::stop (true) }) << "a sustained note struck again is released";
    EXPECT_EQ (voice (1).takeEvents(), std::vector { Event::start (60, velocity) });

    release (60);
    pedal (false);
    // Lifting the key and then the pedal gives one stop between them, not one each.
    EXPECT_EQ (voice (1).takeEvents(), std::vector { Event::stop (true) });
}

TEST_F (PyxSynthNotes, PolyLegatoContinuesTheEnvelopesOfTheFirstSoundingVoice)
{
    for (const bool legato : { false, true })
    {
        SCOPED_TRACE (legato);
        synth.allNotesOff (0, false);
        forgetEvents();
        // Reset by hand, since no block is rendered here that would complete the fade-in and clear
        // the flag.
        voice (1).fadeInPending = false;
        synth.legato = legato;

        play ({ 60 });
        EXPECT_EQ (voice (0).takeEvents(), std::vector { Event::start (60, velocity) }) << "a single key takes over nothing";

        play ({ 64 });
        auto expected = std::vector { Event::start (64, velocity) };
        if (legato)
            expected.push_back (Event::takeOver (voice (0)));

        EXPECT_EQ (voice (1).takeEvents(), expected);
        EXPECT_EQ (voice (1).fadeInPending, legato);
    }
}

TEST_F (PyxSynthNotes, PolyLegatoTakesOverOnlyAVoiceWhoseKeyIsHeld)
{
    synth.legato = true;

    for (const bool pedalDown : { false, true })
    {
        SCOPED_TRACE (pedalDown);
        synth.allNotesOff (0, false);
        forgetEvents();
        pedal (pedalDown);

        play ({ 60 });
        release (60); // voice 0 sounds on, in its release or under the pedal
        // 62 goes to voice 1 and 64 to voice 2. Voice 0 is the first that sounds, but its key is
        // up, so the envelopes must come from voice 1.
        play ({ 62, 64 });

        ASSERT_TRUE (voice (0).isVoiceActive());
        EXPECT_EQ (voice (2).takeEvents(), (std::vector { Event::start (64, velocity), Event::takeOver (voice (1)) }));
        pedal (false);
    }
}

TEST_F (PyxSynthNotes, AllNotesOffForgetsTheHeldKeysButNotTheHeldVoices)
{
    play ({ 60, 64 });

    synth.allNotesOff (0, true);

    EXPECT_TRUE (heldNotes().empty());
    // An entry in heldVoices is thus no proof that its key is down once all notes have been
    // stopped.
    EXPECT_EQ (synth.heldVoices.size(), 2);
    EXPECT_EQ (voice (0).events.back(), Event::stop (true));
    EXPECT_EQ (voice (1).events.back(), Event::stop (true));
}

TEST_F (PyxSynthNotes, HeldListsStayBoundedWhenKeysAreNeverReleased)
{
    // 130 notes without a note-off: more than the held-note list holds.
    for (int note = 0; note < 128; ++note)
        play ({ note });
    play ({ 0, 1 });

    EXPECT_EQ (synth.heldNotes.size(), PyxSynth::maxHeldNotes);
    // After 130 notes the list runs from 2 to 127 and ends with 0 and 1, which makes 128 entries.
    EXPECT_EQ (synth.heldNotes.getFirst(), 2) << "the oldest entries make room";
    EXPECT_EQ (synth.heldNotes.getLast(), 1);
    EXPECT_EQ (synth.lastNote, 1);

    // Stolen voices move to the end instead of being listed twice.
    EXPECT_EQ (synth.heldVoices.size(), PyxSynth::maxVoices);
    EXPECT_EQ (synth.heldVoices.getLast(), synth.getVoice (voicePlaying (1)));
}

TEST_F (PyxSynthNotes, NoteHandlingAllocatesNothing)
{
    const auto handleNotes = [this]
    {
        synth.mono = false;
        synth.legato = true;
        // Eighty keys for 32 voices, so that stealing is part of what is counted.
        for (int note = 20; note < 100; ++note)
            play ({ note });
        pedal (true);
        for (int note = 20; note < 100; note += 3)
            release (note);
        pedal (false);
        synth.handlePitchWheel (channel, 12000);
        synth.handleController (channel, 1, 90);
        synth.processBlockStart (512);
        synth.allNotesOff (0, true);

        synth.mono = true;
        play ({ 60, 64, 67 });
        release (67);
        release (64);
        release (60);
        synth.allNotesOff (0, false);
    };

    setNoteOptim (true);
    handleNotes(); // once before counting, as a host's first blocks would
    // Clearing a vector keeps its capacity, so the logs need not grow again in the counted run.
    forgetEvents();

    {
        // Shows in a scope of its own that the counter works; otherwise a count of 0 below could
        // also mean that nothing is being counted.
        pyx::test::ScopedMallocCounter growing;
        juce::Array<int> list;
        list.add (1);
        ASSERT_GT (growing.getCalls(), 0u) << "the counter sees a juce::Array grow";
    }

    pyx::test::ScopedMallocCounter counter;
    handleNotes();

    EXPECT_EQ (counter.getCalls(), 0u);
}

//==============================================================================
TEST_F (PyxSynthNotes, PitchWheelRampsTheRatioOver1024Samples)
{
    struct Case
    {
        int wheel;
        float bendRangeSemitones;
        float expectedRatio;
        float expectedBend;
    };

    // Full up with 2 semitones is 2^(2/12) = 1.12246, and full down with 12 is 2^(-12/12) = 0.5.
    // 8192 lies just above the centre of 0 to 16383: the bend is 1/16383, about 0.00006, not 0.
    const Case cases[] = {
        { 16383, 2.0f, 1.1224620f, 1.0f },
        { 0, 12.0f, 0.5f, -1.0f },
        { 8192, 2.0f, std::pow (2.0f, 2.0f * (2.0f * 8192.0f / 16383.0f - 1.0f) / 12.0f), 2.0f * 8192.0f / 16383.0f - 1.0f },
    };

    // The ratio buffer starts with 512 samples, but the test begins a block of 1024.
    synth.prepareBlockSize (1024);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.wheel);
        bendRange.setValue (bendRange.realToNormalised (c.bendRangeSemitones));
        // Each ramp starts where the case before ended: the second goes from 1.12246 to 0.5.
        const float startRatio = synth.pitchRatio.current;

        synth.handlePitchWheel (channel, c.wheel);

        EXPECT_NEAR ((double) synth.pitchWheelValue.getValue(), c.wheel / 16383.0, 1.0e-6);
        EXPECT_FLOAT_EQ (synth.pitchRatio.target, c.expectedRatio);
        EXPECT_EQ (synth.pitchRatio.remaining, 1024);
        EXPECT_FLOAT_EQ (synth.pitchBendSource.target, c.expectedBend);
        EXPECT_EQ (synth.pitchBendSource.remaining, 2048);
        EXPECT_EQ (synth.pitchBendSource.length, 2048);

        synth.processBlockStart (1024);
        EXPECT_FALSE (synth.pitchRatioSteady);
        EXPECT_FLOAT_EQ (synth.pitchRatioBuffer.getSample (0, 0), startRatio);
        EXPECT_FLOAT_EQ (synth.pitchRatio.current, c.expectedRatio) << "reached after 1024 samples";

        // With the ramp over, the ratio counts as steady, yet the buffer is still filled to its
        // last sample.
        synth.processBlockStart (512);
        EXPECT_TRUE (synth.pitchRatioSteady);
        EXPECT_FLOAT_EQ (synth.pitchRatioBuffer.getSample (0, 511), c.expectedRatio);
        EXPECT_EQ (synth.lfoPhaseRequested, (std::array { true, true, true }));

        synth.handlePitchWheel (channel, c.wheel);
        EXPECT_EQ (synth.pitchRatio.remaining, 0) << "the same position restarts nothing";

        std::vector<float> bend (2048);
        // The bend source has a ramp of its own, twice as long as that of the ratio, and is
        // rendered here over its full length.
        synth.pitchBendSource.render (bend.data(), 0, 2048);
        EXPECT_NEAR (synth.pitchBendSource.current, c.expectedBend, 1.0e-3f) << "reached after 2048 samples";
    }
}

TEST_F (PyxSynthNotes, ModWheelControllerGlidesTheModWheelSource)
{
    synth.handleController (channel, 2, 127);
    EXPECT_TRUE (synth.modWheelValue.getValue().isVoid()) << "other controllers change nothing";
    EXPECT_EQ (synth.modWheelSource.target, 0.0f);
    EXPECT_EQ (synth.modWheelSource.length, 256);

    synth.handleController (channel, 1, 127);
    EXPECT_EQ ((double) synth.modWheelValue.getValue(), 1.0);
    EXPECT_EQ (synth.modWheelSource.target, 1.0f);
    EXPECT_EQ (synth.modWheelSource.remaining, 2048);
    EXPECT_EQ (synth.modWheelSource.length, 2048);
    // The step is the distance from 0 to 1 divided by the new length of 2048 samples.
    EXPECT_FLOAT_EQ (synth.modWheelSource.step, 1.0f / 2048.0f);
}

TEST_F (PyxSynthNotes, WheelParametersTakeEffectAtTheNextBlock)
{
    // The setters only note the values; the start of the next block turns them into ramps, as the
    // unchanged targets below show.
    synth.setPitchBendFromParameter (1.0f);
    synth.setModWheelFromParameter (0.5f);
    EXPECT_EQ (synth.pitchRatio.target, 1.0f);
    EXPECT_EQ (synth.modWheelSource.target, 0.0f);

    synth.processBlockStart (256);

    // Parameter value 1 is the full bend up: with a range of 2 semitones the ratio is 2^(2/12).
    EXPECT_FLOAT_EQ (synth.pitchRatio.target, 1.1224620f);
    EXPECT_EQ (synth.pitchBendSource.target, 1.0f);
    EXPECT_EQ (synth.modWheelSource.target, 0.5f);
    EXPECT_EQ (synth.modWheelSource.remaining, 2048);
    EXPECT_TRUE (synth.modWheelValue.getValue().isVoid()) << "the wheel itself did not move";
}

//==============================================================================
namespace
{
struct RecordingListener : public PyxSynth::Listener
{
    void oscillatorFileChanged (int index, const juce::String& path, bool builtInPlace) override
    {
        // Index, path and flag go into one string, so that a whole sequence of calls can be
        // compared at once, order included.
        calls.add (juce::String (index) + ":" + path + (builtInPlace ? ":built" : ""));
    }

    void multiSampleChanged() override {}

    juce::StringArray calls;
};
} // namespace

TEST (PyxSynth, NewListenerHearsTheSixCurrentPaths)
{
    PyxSynth synth;
    synth.mainOscFiles.set (1, "Factory/Main Osc/Basic/Saw.wav");
    // Listeners count the sampler oscillators after the three main ones, so slot 2 is reported as
    // 3 + 2 = 5.
    synth.samplerOscFiles.set (2, "/samples/Piano.MSPr");
    RecordingListener listener;

    synth.addListenerWithInitialPaths (&listener);
    // Adding the same listener again does not register it twice, but it does send it the six paths
    // once more.
    synth.addListenerWithInitialPaths (&listener);

    EXPECT_EQ (synth.listeners.size(), 1);
    const auto saw = PyxSynth::getDefaultWavetableFile().getFullPathName();
    const juce::StringArray once { "0:" + saw, "1:Factory/Main Osc/Basic/Saw.wav", "2:" + saw, "3:", "4:", "5:/samples/Piano.MSPr" };
    auto twice = once;
    twice.addArray (once);
    EXPECT_EQ (listener.calls, twice);

    synth.removeListener (&listener);
    EXPECT_TRUE (synth.listeners.isEmpty());
}
