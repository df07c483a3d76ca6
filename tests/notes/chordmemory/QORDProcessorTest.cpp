/*
 * Plays MIDI blocks through the chord memory and compares the events that come out. A pressed key
 * is replaced by its chord and the processor remembers what it started, so that a release can end
 * the right notes. Changes of mode, learn state or chords ask for a reset that goes out with the
 * next block, which is why many tests run an empty block before the one they check. Learning adds
 * a second path, where played notes pass unchanged and are stored for the selected key.
 */
#include "core/PyxAudioProcessor.h"
#include "notes/chordmemory/QORDProcessor.h"
#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/MidiEventText.h"
#include "support/ParameterDefinitions.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <set>

using pyx::test::describeEvents;
using pyx::test::midiOf;

namespace
{
using Events = std::vector<std::string>;
using juce::MidiMessage;

struct ChordMemory : ::testing::Test
{
    static constexpr int blockSize = 256;

    ChordMemory()
    {
        // Set directly, because the fixture has no plugin around it whose switch parameter would
        // turn the chord memory on.
        qord.active = true;
        qord.onChordEdited = [this] { ++edits; };
    }

    // Returns the events left in the buffer after the processor has changed it in place. Positions
    // and channels are added to the text on request, for tests where they matter.
    Events run (juce::MidiBuffer midi, bool positions = false, bool channels = false)
    {
        qord.processMidi (midi, blockSize);
        return describeEvents (midi, positions, channels);
    }

    // Sets the mode and lets the reset that a mode change asks for go by.
    void setMultiMode (bool on)
    {
        qord.multimodeOn->setValueNotifyingHost (on ? 1.0f : 0.0f);
        run ({});
    }

    void learn (int key, const juce::Array<int>& notes)
    {
        qord.selectInputKey (key);
        qord.setChord (notes);
    }

    // The text of one full reset: controller 123 at sample 0 on the channels 16 down to 1.
    static Events allNotesOff()
    {
        Events events;
        for (int channel = 16; channel >= 1; --channel)
            events.push_back ("cc123@0/" + std::to_string (channel));
        return events;
    }

    static juce::MidiBuffer press (int key) { return midiOf ({ { MidiMessage::noteOn (1, key, (juce::uint8) 100), 0 } }); }
    static juce::MidiBuffer release (int key) { return midiOf ({ { MidiMessage::noteOff (1, key), 0 } }); }

    pyx::test::TestProcessor owner;
    QORDProcessor qord { owner, juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("QORD").getFullPathName(),
                         nullptr };
    int edits = 0;
};
} // namespace

TEST_F (ChordMemory, RegistersItsFiveParametersInOrder)
{
    using pyx::test::ExpectedParameter;
    const ExpectedParameter rows[] = {
        { "chord_strum_direction", "Chord Strum Direcetion", 0, 3, 0, "", true, 1.0f, "Down-Down" },
        { "chord_strum_input_velocity", "Chord Strum Input Velocity", 0, 100, 100, "", true, 0.5f, "50.00 " },
        { "chord_strum_mod_velocity", "Chord Strum Mod Wheel Velocity", 0, 100, 100, "", true, 0.0f, "0.00 " },
        { "chord_strum_on", "Chord Strum On", 0, 1, 0, "", true, 1.0f, "1" },
        { "qord_multimode_on", "QORD Multimode On", 0, 1, 1, "", true, 0.0f, "0" },
    };

    // The chord memory's parameters come after whatever the owner had registered before, so the
    // comparison starts five from the end.
    const auto parameters = pyx::test::parametersFrom (owner, owner.getParameters().size() - 5);

    for (size_t i = 0; i < std::size (rows); ++i)
        pyx::test::expectDefinition (*dynamic_cast<PluginParameter*> (parameters[i]), rows[i]);
}

TEST_F (ChordMemory, SingleModeMovesTheChordWithTheKey)
{
    struct Case
    {
        juce::Array<int> chord;
        int key;
        Events sounded;
    };

    // Key 62 moves the chord up by two semitones, from 60, 64, 67 to 62, 66, 69. Key 125 would
    // give 125, 129 and 132, and the two above 127 are left out. An empty chord lets the key
    // through.
    const Case cases[] = {
        { { 60, 64, 67 }, 62, { "+62/3", "+66/3", "+69/3" } },
        { { 60, 64, 67 }, 125, { "+125/3" } },
        { { 60, 64, 67 }, 60, { "+60/3", "+64/3", "+67/3" } },
        { {}, 62, { "+62/3" } },
    };

    setMultiMode (false);

    for (const auto& c : cases)
    {
        qord.setChord (c.chord);
        // Channel 3 and velocity 90 differ from what the other tests use, to show that the chord
        // notes take both from the key that was pressed.
        auto midi = midiOf ({ { MidiMessage::noteOn (3, c.key, (juce::uint8) 90), 7 } });
        qord.processMidi (midi, blockSize);
        EXPECT_EQ (describeEvents (midi, false, true), c.sounded) << c.key;

        for (const auto metadata : midi)
            EXPECT_EQ (metadata.getMessage().getVelocity(), 90);

        run (release (c.key));
    }
}

TEST_F (ChordMemory, MultiModePlaysEachKeysOwnChordAndPassesOtherKeys)
{
    learn (60, { 60, 64, 67 });
    juce::XmlElement silentKey ("qord");
    // Writes key 60 with no notes. That is not the same as a key missing from the map: a missing
    // key passes, while this one is silent.
    QORDProcessor::writeChordElement (silentKey, 60, {}, "InputNote");

    EXPECT_EQ (run (press (60)), (Events { "+60", "+64", "+67" }));
    // The chord's three notes end first, and then the key's own note-off follows, so 60 appears
    // twice.
    EXPECT_EQ (run (release (60)), (Events { "-60", "-64", "-67", "-60" }));
    EXPECT_EQ (run (press (61)), Events { "+61" }) << "a key without a chord passes";
    EXPECT_EQ (run (release (61)), Events { "-61" });

    qord.readPreset (silentKey, false);
    run ({});
    EXPECT_EQ (run (press (60)), Events {}) << "an empty chord read from a file sounds nothing";
    // A key with an empty chord is in the map but does not count as mapped.
    EXPECT_TRUE (qord.getMappedInputKeys().isEmpty());
}

TEST_F (ChordMemory, ANoteSharedByTwoHeldKeysStaysOnUntilBothAreReleased)
{
    struct Case
    {
        bool multi;
        int first, second; // keys held; releasing the first
        int shared, own;   // a note both sound, a note only the first sounds
    };

    // In the single mode row, C E G moved to key 64 becomes 64, 68, 71. Note 64 is thus sounded by
    // both keys and 67 by the first one alone, the same pattern as in multi mode.
    const Case cases[] = {
        { true, 60, 62, 64, 67 },  // C E G and D E A
        { false, 60, 64, 64, 67 }, // the single chord C E G on C and on E
    };

    for (const auto& c : cases)
        for (const bool releaseShared : { false, true })
        {
            SCOPED_TRACE (std::string (c.multi ? "multi" : "single") + (releaseShared ? ", releasing shared notes" : ""));
            setMultiMode (c.multi);
            learn (60, { 60, 64, 67 });
            if (c.multi)
                learn (62, { 62, 64, 69 });
            // The option decides what happens to a note that another held key still sounds: when
            // on, the first release ends it at once; when off, it waits for the last key.
            qord.releaseSharedNotes = releaseShared;
            run (press (c.first));
            run (press (c.second));

            const auto released = run (release (c.first));
            const auto count = [&released] (int note)
            { return std::count (released.begin(), released.end(), "-" + std::to_string (note)); };
            EXPECT_EQ (count (c.shared), releaseShared ? 1 : 0);
            EXPECT_EQ (count (c.own), 1);

            const auto last = run (release (c.second));
            // More than one note-off is allowed here. In the single mode row the second key is 64
            // itself, so its own note-off comes on top of the one for the shared note.
            EXPECT_GE (std::count (last.begin(), last.end(), "-" + std::to_string (c.shared)), 1) << "the last key ends it";
        }
}

TEST_F (ChordMemory, AResetSendsSixteenAllNotesOffAtTheStartFromChannelSixteenDown)
{
    qord.resetPending = 1;
    qord.inputKeyboardState.noteOn (1, 64, 1.0f); // a click on the input keyboard

    auto expected = allNotesOff();
    // The order matters: if the note came before the reset at the same sample, all-notes-off would
    // silence it straight away.
    expected.push_back ("+64@0/1");
    EXPECT_EQ (run ({}, true, true), expected) << "ahead of the clicked key";
    EXPECT_EQ (qord.resetPending.load(), 0);

    qord.multimodeOn->setValueNotifyingHost (0.0f);
    EXPECT_EQ (run ({}, true, true), allNotesOff()) << "changing the mode resets";
}

TEST_F (ChordMemory, SwitchingLearnWhileAChordSoundsReleasesIt)
{
    learn (60, { 60, 64, 67 });
    run (press (60));

    qord.setLearning (true);
    // The incoming note-off is already in the buffer at sample 0, so the reset lands behind it.
    // Chords are no longer looked up while learning, so 64 and 67 get no note-offs of their own
    // and depend on the reset.
    auto expected = Events { "-60@0/1" };
    const auto reset = allNotesOff();
    expected.insert (expected.end(), reset.begin(), reset.end());
    EXPECT_EQ (run (release (60), true, true), expected) << "the whole chord stops, not just the key";

    run (press (62)); // sounds as played while learning
    qord.setLearning (false);
    expected[0] = "-62@0/1";
    EXPECT_EQ (run (release (62), true, true), expected);
}

TEST_F (ChordMemory, LearningTakesTheNotesPlayedAndThenWaitsOnTheNextKey)
{
    qord.selectInputKey (60);
    qord.setLearning (true);
    // Lets the reset from switching learn on go out, so that the next block holds just the played
    // notes.
    run ({});

    EXPECT_EQ (run (midiOf ({ { MidiMessage::noteOn (1, 60, 1.0f), 0 }, { MidiMessage::noteOn (1, 64, 1.0f), 1 },
                              { MidiMessage::noteOn (1, 67, 1.0f), 2 } })),
               (Events { "+60", "+64", "+67" }))
        << "learning passes the stream";
    EXPECT_EQ (edits, 0) << "the audio thread leaves the preset mark to the message thread";

    // The name is updated from the message thread, not during processMidi, so the test runs the
    // message loop until it appears.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return qord.getChordName() == "C"; }));
    EXPECT_GT (edits, 0);

    run (midiOf ({ { MidiMessage::noteOff (1, 60), 0 }, { MidiMessage::noteOff (1, 64), 0 }, { MidiMessage::noteOff (1, 67), 0 } }));
    // The selection moves from 60 to 61 when the last held note is released, which makes the next
    // chord played belong to the next key.
    EXPECT_EQ (qord.getCurrentKey(), 61);
    const auto* learned = qord.getChordMap().find (60);
    ASSERT_NE (learned, nullptr);
    EXPECT_EQ (std::vector<int> (learned->begin(), learned->end()), (std::vector<int> { 60, 64, 67 }));
}

// Notes still held when learn goes off are released outside learning, where
// the chord keyboard never hears them; learning again starts on an empty one,
// so its reset releases nothing and the selected key stays, and the next
// chord played for the key is learnt without them.
TEST_F (ChordMemory, NotesHeldAcrossALearnSwitchDoNotMoveTheKeyWhenLearningResumes)
{
    qord.selectInputKey (61);
    qord.setLearning (true);
    run ({});
    run (midiOf ({ { MidiMessage::noteOn (1, 62, 1.0f), 0 }, { MidiMessage::noteOn (1, 65, 1.0f), 0 },
                   { MidiMessage::noteOn (1, 69, 1.0f), 0 } }));

    qord.setLearning (false);
    run (midiOf ({ { MidiMessage::noteOff (1, 62), 0 }, { MidiMessage::noteOff (1, 65), 0 },
                   { MidiMessage::noteOff (1, 69), 0 } }));
    ASSERT_EQ (qord.getCurrentKey(), 61);

    qord.setLearning (true);
    run ({});
    EXPECT_EQ (qord.getCurrentKey(), 61);

    // The mask 0xffff covers the sixteen channels, so a note left on in any of them would be
    // found.
    for (const auto note : { 62, 65, 69 })
        EXPECT_FALSE (qord.chordKeyboardState.isNoteOnForChannels (0xffff, note)) << note;

    // Looks the chord up afresh on each call, since learning changes the map in between, and
    // returns a copy, or an empty vector if the key has no chord.
    const auto learnedFor61 = [&]
    {
        const auto* learned = qord.getChordMap().find (61);
        return learned != nullptr ? std::vector<int> (learned->begin(), learned->end()) : std::vector<int>();
    };
    EXPECT_EQ (learnedFor61(), (std::vector<int> { 62, 65, 69 }));

    // The first note after learning resumes starts a new chord, so 60 replaces the three stored
    // notes instead of joining them.
    run (press (60));
    EXPECT_EQ (learnedFor61(), (std::vector<int> { 60 }));
}

TEST_F (ChordMemory, SelectingAKeyWrapsAroundTheKeyboard)
{
    const std::pair<int, int> cases[] = { { 128, 0 }, { -1, 127 }, { 40, 40 } };

    for (const auto& [key, selected] : cases)
    {
        qord.selectInputKey (key);
        EXPECT_EQ (qord.getCurrentKey(), selected) << key;
    }
}

TEST_F (ChordMemory, ChordsShiftedOutOfRangeKeepTheirNotesButDoNotSendThem)
{
    learn (60, { 60, 127 });
    // The chord becomes 61 and 128. The second is no valid MIDI note and is not sent, but it stays
    // stored, so the shift back turns it into 127 again. Clamping it here would lose the distance
    // between the notes.
    qord.shiftChords (1);
    run ({});
    EXPECT_EQ (run (press (60)), Events { "+61" });
    run (release (60));

    qord.shiftChords (-1);
    run ({});
    EXPECT_EQ (run (press (60)), (Events { "+60", "+127" }));

    qord.shiftInputKeys (1);
    EXPECT_EQ (qord.getMappedInputKeys(), juce::Array<int> { 61 });
    // The selection moves along with the mapped keys, so the editor stays on the same chord.
    EXPECT_EQ (qord.getCurrentKey(), 61);
}

TEST (ChordMemoryInTheProcessor, ItsSwitchTurnsChordsOnAndReleasesThemWhenOff)
{
    std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));
    processor->prepareToPlay (48000.0, 256);
    processor->qord->setChord ({ 60, 64, 67 }); // multi mode: the chord of key 60

    juce::AudioBuffer<float> buffer (2, 256);
    const auto block = [&] (juce::MidiBuffer midi)
    {
        processor->processBlock (buffer, midi);
        return describeEvents (midi);
    };

    EXPECT_EQ (block (midiOf ({ { MidiMessage::noteOn (1, 60, 1.0f), 0 } })), Events { "+60" }) << "off: keys pass";
    // The key is released before the switch is turned on, so the next press starts with nothing
    // held.
    block (midiOf ({ { MidiMessage::noteOff (1, 60), 0 } }));

    processor->QordActive->setValueNotifyingHost (1.0f);
    EXPECT_EQ (block (midiOf ({ { MidiMessage::noteOn (1, 60, 1.0f), 0 } })), (Events { "+60", "+64", "+67" }));

    processor->QordActive->setValueNotifyingHost (0.0f);
    EXPECT_EQ (block ({}), Events (16, "cc123")) << "switching off releases the sounding chord";
}

TEST_F (ChordMemory, ABigChordLeavingManyHeldKeysIsReleasedWithoutTouchingTheHeap)
{
    setMultiMode (false);
    juce::Array<int> chord;
    // The chord has the 24 notes 40 to 63. Key 60 plays it as it stands and key 69 plays it nine
    // semitones higher, so the ten keys together cover 40 to 72.
    for (int note = 40; note < 64; ++note)
        chord.add (note);
    qord.setChord (chord);

    juce::MidiBuffer held;
    for (int key = 60; key < 70; ++key)
        held.addEvent (MidiMessage::noteOn (1, key, (juce::uint8) 100), 0);
    run (held);

    // Clearing the chord while ten keys are held leaves 240 sounding notes without a chord, and
    // the next block has to release them.
    qord.setChord ({});
    juce::MidiBuffer midi;
    // Adding events to a buffer that is too small would allocate, and the counter would blame the
    // processor for it.
    midi.ensureSize (1 << 16); // as the host sizes its buffers
    std::size_t calls = 0;
    {
        // The counter lives in its own scope because the checks after it use a set and strings,
        // which allocate themselves.
        pyx::test::ScopedMallocCounter counter;
        qord.processMidi (midi, blockSize);
        calls = counter.getCalls();
    }

    EXPECT_EQ (calls, 0u);
    std::set<int> released;
    for (const auto event : midi)
        if (event.getMessage().isNoteOff())
            released.insert (event.getMessage().getNoteNumber());
    EXPECT_EQ (released.size(), 33u) << "notes 40 .. 72, each once on every channel";
    // The total shows that overlapping chords cause no repeats: 33 notes on 16 channels make 528
    // events, although several keys sounded the same notes.
    EXPECT_EQ (midi.getNumEvents(), 33 * 16);
}
