/*
 * Drives an ArpSequencer directly, without a processor, and checks which notes it starts and ends
 * and at which sample. Keys and pedal go in through ArpTestRig::play, which cuts time into blocks
 * and may pass a host transport along; the events come back with positions counted from the rig's
 * creation, so tests read rig.elapsed before playing and subtract it. Held keys choose the
 * pitches, the note model chooses the rows of each step, and the clock runs freely or follows the
 * host. State such as held keys, pedal and clock stays in the rig between calls, so the order of
 * the play calls is part of each test.
 */
#include "support/ArpTestRig.h"
#include "support/ParameterDefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace
{
using pyx::test::ArpTestRig;
using pyx::test::noteOns;

constexpr int quarter = 24000; // samples per quarter note at 120 bpm and 48 kHz
constexpr int sixteenth = quarter / 4;

// Puts the keys at one sample, so the arpeggio sees them as a chord and not as one key after
// another.
juce::MidiBuffer keys (std::initializer_list<int> notes, int sample = 0)
{
    juce::MidiBuffer midi;

    for (const auto note : notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), sample);

    return midi;
}

// The distinct notes started at one sample.
std::set<int> notesAt (const std::vector<std::pair<int, int>>& ons, int sample)
{
    // A set drops duplicates and the order of the notes: two rows that give the same pitch count
    // once.
    std::set<int> notes;

    for (const auto& [at, note] : ons)
        if (at == sample)
            notes.insert (note);

    return notes;
}

struct ArpSequencerTest : ::testing::Test
{
    // Tests that need the host's clock or no retrigger change these settings again at their start.
    ArpSequencerTest() { rig.runFreeWithRetrigger (120.0f); }

    // A note of the given length at every step of the first bar, row 0 of
    // the middle octave block.
    void fillFirstBar (int length = 1)
    {
        // The sequence length is 16 steps by default, so the filled bar repeats without a gap.
        for (int step = 0; step < 16; ++step)
            rig.arp.noteModel.addNote (step, 0, 0, length);
    }

    ArpTestRig rig;
};
} // namespace

TEST (ArpSequencer, SwingDelaysTheSecondAndFourthSixteenthOfEachBeat)
{
    struct Case
    {
        float swing;
        std::array<int, 5> starts; // steps 0..4
    };

    // Swing is the share of an eighth note that its first sixteenth takes. At 72 % step 1 starts
    // at 0.72 / 2 = 0.36 of a quarter, sample 8640, and step 3 at 0.5 + 0.36 = 0.86, sample 20640.
    // Steps 0, 2 and 4 stay where they are.
    const Case cases[] = {
        { 50.0f, { 0, sixteenth, 2 * sixteenth, 3 * sixteenth, quarter } },
        { 72.0f, { 0, (int) (0.36 * quarter), 2 * sixteenth, (int) (0.86 * quarter), quarter } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.swing);
        ArpTestRig rig;
        rig.runFreeWithRetrigger (120.0f);
        ArpTestRig::setReal (*rig.arp.swing, c.swing);

        for (int step = 0; step < 16; ++step)
            rig.arp.noteModel.addNote (step, 0, 0, 1);

        const auto start = rig.elapsed;
        // The extra 100 samples let step 4 at sample 24000 into the window.
        const auto ons = noteOns (rig.play (keys ({ 60 }), quarter + 100));
        ASSERT_GE (ons.size(), 5u);

        for (size_t step = 0; step < 5; ++step)
            EXPECT_NEAR (ons[step].first - start, c.starts[step], 1) << "step " << step;
    }
}

TEST (ArpSequencer, ANoteLastsItsCellTimesTheGateButNeverUnderTenMilliseconds)
{
    struct Case
    {
        int length;
        float gate;
        int samples; // note-on to note-off
    };

    // The gate scales the whole length of the note: 2 * 6000 * 0.5 = 6000. A gate of 0.001 would
    // leave 6 samples, so the floor of 480 applies. The note-off comes two samples before the
    // resulting length, also at the floor.
    const Case cases[] = {
        { 1, 1.0f, sixteenth - 2 },
        { 3, 1.0f, 3 * sixteenth - 2 },
        { 2, 0.5f, sixteenth - 2 },
        { 1, 0.001f, 480 - 2 }, // 10 ms at 48 kHz
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.length);
        ArpTestRig rig;
        rig.runFreeWithRetrigger (120.0f);
        ArpTestRig::setReal (*rig.arp.gateLength, c.gate);
        rig.arp.noteModel.addNote (0, 0, 0, c.length);

        const auto start = rig.elapsed;
        // Long enough for the longest case, which ends at sample 17998, and short enough that the
        // 16-step pattern does not come round to step 0 again.
        const auto events = rig.play (keys ({ 60 }), 4 * sixteenth - 100);
        std::vector<int> offs;

        for (const auto& event : events)
            if (event.message.isNoteOff() && event.message.getNoteNumber() == 60)
                offs.push_back (event.sample - start);

        ASSERT_EQ (offs.size(), 1u);
        EXPECT_EQ (offs[0], c.samples);
    }
}

TEST (ArpSequencer, TheNoteOrderChoosesTheRowsThatPlayTheHeldNotes)
{
    struct Case
    {
        ArpSequencer::NoteOrder order;
        std::vector<int> held;
        std::set<int> played;
    };

    // Rows 3..5 of the middle block and row 0 of the lower and upper blocks hold notes.
    const std::vector<int> chord { 60, 64, 67 };
    // An octave block has six rows. With three keys, lowHigh gives rows 0 to 2 the keys in order
    // and leaves rows 3 to 5 silent; highLow does the reverse, which silences the outer rows 0.
    // noteWrap starts again at the first key in the same octave, and octaveWrap an octave higher:
    // 60 + 12 = 72, 76, 79. The upper block's row 0 gives 72 as well, so it is listed once.
    const Case cases[] = {
        { ArpSequencer::lowHigh, chord, { 48, 72 } },        // rows 0..2: only the outer rows 0
        { ArpSequencer::highLow, chord, { 60, 64, 67 } },    // rows 3..5 as indices 0..2
        { ArpSequencer::noteWrap, chord, { 48, 60, 64, 67, 72 } },
        { ArpSequencer::octaveWrap, chord, { 48, 72, 76, 79 } }, // rows 3..5 wrap one octave up
        { ArpSequencer::lowHigh, { 120 }, { 108 } },          // 132 lies beyond the keys
    };

    for (const auto& c : cases)
    {
        ArpTestRig rig;
        SCOPED_TRACE (rig.arp.noteOrderNames[c.order] + " " + juce::String (c.held.front()));
        rig.runFreeWithRetrigger (120.0f);
        ArpTestRig::setReal (*rig.arp.noteOrder, (float) c.order);

        for (const int pitch : { 3, 4, 5 })
            rig.arp.noteModel.addNote (0, pitch, 0, 1);
        rig.arp.noteModel.addNote (0, 0, -1, 1);
        rig.arp.noteModel.addNote (0, 0, 1, 1);

        juce::MidiBuffer midi;
        for (const auto note : c.held)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);

        const auto start = rig.elapsed;
        // 100 samples hold step 0 alone. The chord arrives at the first sample, so this step
        // already sees all held keys.
        EXPECT_EQ (notesAt (noteOns (rig.play (midi, 100)), start), c.played);
    }
}

TEST_F (ArpSequencerTest, AllNotesOffEndsTheArpeggioAndGoesNoFurther)
{
    fillFirstBar (4);
    // After 1000 samples the note of step 0 is still sounding, as even one cell lasts 5998
    // samples. The all-notes-off below therefore has a note to end.
    rig.play (keys ({ 60 }), 1000);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 100);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 90), 120);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 130);
    const auto start = rig.elapsed;
    const auto events = rig.play (midi, 4 * quarter);

    ASSERT_GE (events.size(), 3u);
    EXPECT_TRUE (events[0].message.isNoteOff());
    EXPECT_EQ (events[0].message.getNoteNumber(), 60);
    EXPECT_EQ (events[0].sample - start, 100);
    EXPECT_TRUE (events[1].message.isControllerOfType (1)) << "other controllers pass at their position";
    EXPECT_EQ (events[1].sample - start, 120);
    EXPECT_TRUE (events[2].message.isPitchWheel());

    // Key 60 is never released here, so four quarters without a note-on show that all-notes-off
    // drops the held key as well. The message itself is replaced by the note-offs and not passed
    // on.
    for (const auto& event : events)
        EXPECT_FALSE (event.message.isAllNotesOff() || event.message.isNoteOn()) << event.message.getDescription();
    EXPECT_TRUE (rig.arp.arpNotes.isEmpty());
}

TEST_F (ArpSequencerTest, SwitchingOnSilencesAllSixteenChannelsAndSwitchingOffEndsTheArpeggio)
{
    fillFirstBar (4);
    rig.play (keys ({ 60 }), 1000);

    rig.arp.setEnabled (false);
    // setEnabled sends no MIDI by itself; the next block carries out the change and ends the
    // sounding note.
    auto events = rig.play ({}, ArpTestRig::blockSize);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_TRUE (events[0].message.isNoteOff());
    EXPECT_TRUE (rig.arp.arpNotes.isEmpty());

    rig.arp.setEnabled (true);
    events = rig.play ({}, ArpTestRig::blockSize);
    // The count also shows that the arpeggio does not resume, although key 60 was not released:
    // its set of notes was emptied at the switch-off.
    ASSERT_EQ (events.size(), 16u);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_TRUE (events[(size_t) i].message.isAllNotesOff());
        // The channels come in descending order, 16 first, at one and the same sample.
        EXPECT_EQ (events[(size_t) i].message.getChannel(), 16 - i);
        EXPECT_EQ (events[(size_t) i].sample, events[0].sample);
    }
}

TEST_F (ArpSequencerTest, TheSustainPedalHoldsAReleasedKeyUntilItGoesUp)
{
    fillFirstBar();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 10);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 20);
    // The pedal goes up at sample 48000, exactly where the ninth step is due. MIDI at a step's
    // sample takes effect before the step, so the last note is the one at 42000 and eight are
    // heard.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 2 * quarter);
    const auto start = rig.elapsed;
    const auto ons = noteOns (rig.play (midi, 3 * quarter));

    ASSERT_FALSE (ons.empty());
    EXPECT_EQ (ons.back().first - start, 2 * quarter - sixteenth) << "steps go on while the pedal is down";
    EXPECT_EQ (ons.size(), 8u);
    EXPECT_EQ (rig.arp.arpNoteCount.load(), 0);
    EXPECT_TRUE (rig.arp.sustainedKeys.isEmpty());
}

TEST_F (ArpSequencerTest, WithHostSyncTheClockFollowsTheSongPosition)
{
    // Replaces the fixture's free clock and retrigger, so the step comes from the song position
    // and not from the key.
    rig.arp.hostSync->setValueNotifyingHost (1.0f);
    rig.arp.retrigger->setValueNotifyingHost (0.0f);
    fillFirstBar();
    pyx::test::HostTransport host;
    host.playing = true;
    // The next sixteenth lies at 0.25 quarters, which is 0.15 quarters or 3600 samples away. It is
    // step 1, because 0.25 * 4 = 1.
    host.ppq = 0.1;

    auto start = rig.elapsed;
    auto ons = noteOns (rig.play (keys ({ 60 }), sixteenth, &host));
    ASSERT_EQ (ons.size(), 1u);
    EXPECT_NEAR (ons[0].first - start, (int) (0.15 * quarter), 1) << "the first step waits for the host's next sixteenth";
    EXPECT_EQ (rig.arp.currentStep.load(), 1);

    // Quarter 2.0 is exactly a sixteenth, number 2 * 4 = 8, so step 8 plays on the first sample
    // without any wait.
    host.ppq = 2.0; // the host jumps to the third beat
    start = rig.elapsed;
    ons = noteOns (rig.play ({}, ArpTestRig::blockSize, &host));
    ASSERT_EQ (ons.size(), 1u);
    EXPECT_EQ (ons[0].first, start);
    EXPECT_EQ (rig.arp.currentStep.load(), 8);
}

// Hold: released keys go on playing; the first key pressed after all keys
// are up starts a new set, and the keys of that chord join it; hold off
// empties the sets and the arpeggio stops.
TEST_F (ArpSequencerTest, HoldKeepsReleasedKeysUntilANewChordOrHoldOff)
{
    rig.arp.hold->setValueNotifyingHost (1.0f);
    fillFirstBar();
    const auto chord = [] (std::initializer_list<int> notes, int releasedAt)
    {
        auto midi = keys (notes);

        for (const auto note : notes)
            midi.addEvent (juce::MidiMessage::noteOff (1, note), releasedAt);

        return midi;
    };
    // Copies the sequencer's notes into a vector, in their own order, so that they can be compared
    // with a list.
    const auto heldNotes = [this] { return std::vector<int> (rig.arp.arpNotes.begin(), rig.arp.arpNotes.end()); };

    // Both keys are released after 100 samples, long before step 1, so what plays later comes from
    // hold and not from a pressed key.
    rig.play (chord ({ 60, 64 }, 100), sixteenth);
    EXPECT_EQ (heldNotes(), (std::vector<int> { 60, 64 }));
    // Two steps fall into this window. Row 0 is the only row filled, so each plays just the lowest
    // key, 60.
    const auto ons = noteOns (rig.play ({}, 2 * sixteenth));
    ASSERT_EQ (ons.size(), 2u) << "the released chord goes on playing";
    EXPECT_EQ (ons[0].second, 60);

    rig.play (chord ({ 67, 72 }, 100), sixteenth);
    EXPECT_EQ (heldNotes(), (std::vector<int> { 67, 72 })) << "a new chord replaces the held one";
    // The physical keys are tracked apart from the notes that hold keeps, and that empty set is
    // what makes the next press start a new chord.
    EXPECT_TRUE (rig.arp.heldKeys.isEmpty());

    // The parameter alone ends the arpeggio at the next block; no key or pedal event is needed.
    rig.arp.hold->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (noteOns (rig.play ({}, 2 * quarter)).empty()) << "hold off ends the arpeggio";
    EXPECT_TRUE (rig.arp.arpNotes.isEmpty());
    EXPECT_TRUE (rig.arp.heldKeys.isEmpty());
}

// Host sync off: while the host plays, the clock runs at the arpeggiator's
// own tempo from the first key, and it stops with the host's transport even
// while the key is held.
TEST_F (ArpSequencerTest, WithoutHostSyncAPlayingHostRunsTheClockAtItsOwnTempoUntilItStops)
{
    rig.arp.retrigger->setValueNotifyingHost (0.0f);
    ArpTestRig::setReal (*rig.arp.bpm, 90.0f);
    fillFirstBar();
    pyx::test::HostTransport host;
    host.bpm = 150.0;
    host.playing = true;
    // A position off the sixteenth grid. The first step may therefore come late, and the test just
    // asks that it comes within one step.
    host.ppq = 3.3;

    const auto start = rig.elapsed;
    const auto ons = noteOns (rig.play (keys ({ 60 }), quarter, &host));
    // 48000 * 60 / 90 / 4 = 8000 samples, so a window of 24000 holds three steps. At the host's
    // 150 bpm a step would last 4800 and the window would hold five.
    const auto step = (int) std::lround (ArpTestRig::sampleRate * 60.0 / 90.0 / 4.0);
    ASSERT_EQ (ons.size(), 3u);
    EXPECT_NEAR (ons[1].first - ons[0].first, step, 1);
    EXPECT_NEAR (ons[2].first - ons[1].first, step, 1);
    EXPECT_LT (ons[0].first - start, step);

    host.playing = false;
    EXPECT_TRUE (noteOns (rig.play ({}, quarter, &host)).empty()) << "the transport stop halts the clock";
}

// Retrigger with host sync: a transport start puts the clock back to step 0
// on the host's next sixteenth.
TEST_F (ArpSequencerTest, WithRetriggerATransportStartRestartsThePatternOnTheNextSixteenth)
{
    rig.arp.hostSync->setValueNotifyingHost (1.0f);
    fillFirstBar();
    // With two keys held, the second row makes step 0 the only step that plays both, which
    // identifies it below.
    rig.arp.noteModel.addNote (0, 1, 0, 1); // step 0 plays a second row
    pyx::test::HostTransport host;
    rig.play (keys ({ 60, 64 }), 3 * sixteenth + 100, &host); // stopped: the key starts the clock
    EXPECT_EQ (rig.arp.currentStep.load(), 3);

    host.playing = true;
    // The next sixteenth lies at 1.25, so the wait is 0.15 quarters or 3600 samples. By song
    // position that would be step 5; the retrigger makes it step 0.
    host.ppq = 1.1;
    const auto start = rig.elapsed;
    const auto ons = noteOns (rig.play ({}, sixteenth, &host));
    ASSERT_FALSE (ons.empty());
    EXPECT_NEAR (ons[0].first - start, 0.15 * quarter, 1.0) << "nothing before the host's next sixteenth";
    EXPECT_EQ (notesAt (ons, ons[0].first), (std::set<int> { 60, 64 })) << "step 0 there";
    EXPECT_EQ (rig.arp.currentStep.load(), 0);
}

TEST_F (ArpSequencerTest, StepVelocitiesAndLanesFollowTheirTree)
{
    const char* const children[] = { "modData0", "modData1", "velocityData" };
    for (int child = 0; child < 3; ++child)
    {
        const auto data = rig.arp.modulationDataTree.getChild (child);
        EXPECT_TRUE (data.hasType (children[child]));
        ASSERT_EQ (data.getNumProperties(), 64);
        EXPECT_EQ (data.getPropertyName (63).toString(), "step63");
        // The default velocity is 100 / 127 at float precision, widened to double, hence the
        // digits that differ from the exact quotient.
        EXPECT_DOUBLE_EQ ((double) data["step40"], child == 2 ? 0.787401556968689 : 0.0);
    }

    fillFirstBar();
    auto velocities = rig.arp.modulationDataTree.getChildWithName ("velocityData");
    auto lane = rig.arp.modulationDataTree.getChildWithName ("modData0");
    velocities.setProperty ("step1", 0.5, nullptr);
    lane.setProperty ("step1", 0.25, nullptr);
    // Steps end at 63, so this property belongs to none of them and must not reach the lane's
    // values.
    lane.setProperty ("step70", 0.75, nullptr);
    auto otherLane = rig.arp.modulationDataTree.getChildWithName ("modData1");
    otherLane.setProperty ("step3", 0.5, nullptr);
    EXPECT_FLOAT_EQ (rig.arp.getLane (1)->values[3].load(), 0.5f);
    // Removing a property is a change as well: the value played for step 3 goes back to 0, as
    // checked below.
    otherLane.removeProperty ("step3", nullptr);

    std::vector<int> velocityBytes;

    // The window holds steps 0 and 1 and ends 10 samples into step 1.
    for (const auto& event : rig.play (keys ({ 60 }), sixteenth + 10))
        if (event.message.isNoteOn())
            velocityBytes.push_back (event.message.getVelocity());

    // Step 0 keeps the default of 100. The key's own velocity of 0.8 would be 102, so the velocity
    // comes from the step and not from the key.
    EXPECT_EQ (velocityBytes, (std::vector<int> { 100, 64 })) << "63.5 rounds to even";
    EXPECT_EQ (rig.arp.currentStep.load(), 1);
    EXPECT_FLOAT_EQ (rig.arp.getLane (0)->currentValue.load(), 0.25f);
    EXPECT_EQ (rig.arp.getLane (1)->values[3].load(), 0.0f);

    rig.arp.resetModulationTree();
    EXPECT_FLOAT_EQ (rig.arp.velocities[1].load(), 100.0f / 127.0f);
    EXPECT_EQ (rig.arp.getLane (0)->values[1].load(), 0.0f);
}

TEST (ArpSequencer, RegistersItsNineParametersInHostOrder)
{
    using pyx::test::ExpectedParameter;
    // The last two columns give a normalised value and the text shown for it. For the gate, 0.5 on
    // the range 0.001 to 1 is 0.5005 and reads 50.05 %; for the tempo, 0.5 on 20 to 240 is 20 +
    // 110 = 130.
    const ExpectedParameter rows[] = {
        { "arp_seq_length", "Arp Sequence Length", 1, 64, 16, "", true, 1.0f, "64 " },
        { "arp_retrigger", "Arp Retrigger", 0, 1, 0, "", true, 1.0f, "1" },
        { "arp_note_order", "Arp Note Order", 0, 3, 0, "", true, 1.0f, "3 " },
        { "arp_host_sync", "Arp Host Sync", 0, 1, 1, "", true, 0.0f, "0" },
        { "arp_gate_length", "Arp Gate Length", 0.001f, 1, 1, "%", true, 0.5f, "50.05 %" },
        { "arp_hold", "Arp Hold", 0, 1, 0, "", true, 1.0f, "1" },
        { "arp_bpm", "Arp BPM", 20, 240, 120, "", true, 0.5f, "130.00 " },
        { "arp_beat_value", "Arp Beat Value", 0, 20, 10, "", true, 0.5f, "1/16" },
        { "arp_swing", "Arp Swing", 50, 72, 50, "%", true, 1.0f, "72.00 %" },
    };

    ArpTestRig rig;
    // The sequencer's parameters are the last ones the host has, so the list starts at the total
    // minus their number.
    const auto registered = pyx::test::parametersFrom (rig.host, rig.host.getParameters().size() - ArpSequencer::numParameters);

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        // Compares pointers: the host's order and the order of the sequencer's own array have to
        // agree, as ArpSequencerState's test finds the tempo by its index.
        ASSERT_EQ (registered[i], rig.arp.parameters[i]);
        pyx::test::expectDefinition (*rig.arp.parameters[i], rows[i]);
    }

    // The modulation matrix finds its targets by these names, for example "ArpGateLength", so they
    // are fixed apart from the parameter IDs.
    EXPECT_EQ (rig.arp.gateLength->idName, "ArpGateLength");
    EXPECT_EQ (rig.arp.swing->idName, "ArpSwing");
    EXPECT_TRUE (rig.arp.gateLength->isGlobal && rig.arp.swing->isGlobal);
}

TEST (ArpSequencer, ThePedalIsForgottenAtSwitchOffAllNotesOffControllerResetAndPrepare)
{
    const auto pedal = [] (int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, value), 0);
        return midi;
    };

    // The pedal goes down and key 60, released under it, goes on playing.
    const auto sustainKey = [&pedal] (ArpTestRig& rig)
    {
        auto midi = pedal (127);
        // The pedal was added first at the same sample, and a MidiBuffer keeps that order, so the
        // key goes down with the pedal already held.
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 100);
        rig.play (midi, 2 * sixteenth);
    };

    const auto controller = [] (int number)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, number, 0), 0);
        return midi;
    };

    // Each case brings the pedal down and then applies one event that has to make the sequencer
    // forget it. The press after setUp is the same for them all.
    struct Case
    {
        const char* name;
        std::function<void (ArpTestRig&)> setUp;
    };

    const Case cases[] = {
        { "switched off, pedal up while off", [&pedal] (ArpTestRig& rig) {
              // The pedal goes up while the arpeggiator is off. If the old state were kept, the
              // pedal would still count as down after switching on again.
              rig.play (pedal (127), 1000);
              rig.arp.setEnabled (false);
              rig.play (pedal (0), 1000);
              rig.arp.setEnabled (true);
              rig.play ({}, 1000); } },
        { "all notes off", [&] (ArpTestRig& rig) {
              sustainKey (rig);
              rig.play (controller (123), 1000); } },
        { "reset all controllers", [&] (ArpTestRig& rig) {
              sustainKey (rig);
              rig.play (controller (121), 1000); } },
        { "prepare", [&pedal] (ArpTestRig& rig) {
              rig.play (pedal (127), 1000);
              rig.arp.prepareToPlay (ArpTestRig::sampleRate); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ArpTestRig rig;
        rig.runFreeWithRetrigger (120.0f);
        for (int step = 0; step < 16; ++step)
            rig.arp.noteModel.addNote (step, 0, 0, 1);

        c.setUp (rig);

        // Without the pedal a short press plays its first step and no more.
        auto midi = keys ({ 60 });
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 100);
        const auto start = rig.elapsed;
        const auto ons = noteOns (rig.play (midi, 2 * quarter));
        // The key goes up at sample 100, so step 0 is the only one. With the pedal still
        // remembered, the two quarters would hold eight steps.
        ASSERT_EQ (ons.size(), 1u);
        EXPECT_EQ (ons[0].first, start);
    }
}

TEST_F (ArpSequencerTest, KeysInAnEmptyBlockOrPastTheBlocksEndAreHandledAtItsEnd)
{
    fillFirstBar();

    auto press = keys ({ 60 });
    // Calls the sequencer directly with a block of no samples. The key has no sample to play on,
    // yet it must not be lost.
    rig.arp.processBlock (press, 0, nullptr);
    auto start = rig.elapsed;
    auto ons = noteOns (rig.play ({}, 1000));
    ASSERT_EQ (ons.size(), 1u) << "a key of an empty block plays at the next sample";
    EXPECT_EQ (ons[0].first, start);

    // The release lies past the end of both blocks. The second pass has a full block and shows
    // that such an event is pulled back to the block's end and not dropped.
    for (const int length : { 0, ArpTestRig::blockSize })
    {
        SCOPED_TRACE (length);
        juce::MidiBuffer release;
        release.addEvent (juce::MidiMessage::noteOff (1, 60), ArpTestRig::blockSize + 10);
        rig.arp.processBlock (release, length, nullptr);
        // rig.play normally advances this counter; a direct call to processBlock has to do it by
        // hand.
        rig.elapsed += length;
        EXPECT_TRUE (noteOns (rig.play ({}, 2 * quarter)).empty()) << "the release stops the arpeggio";

        // Presses the key again, so that the next pass has an arpeggio to stop.
        rig.play (keys ({ 60 }), 1000);
    }
}

TEST (ArpSequencer, AHostTempoThatIsNoUsableNumberFallsBackAndTheClockGoesOn)
{
    struct Case
    {
        double bpm;
        size_t steps; // in the first quarter at 48 kHz
    };

    // Four steps in 24100 samples fit 120 bpm with the first one a sixteenth after the key: 6000,
    // 12000, 18000 and 24000. At the floor of 10 bpm a sixteenth lasts 60 / 10 / 4 = 1.5 s or
    // 72000 samples, so none falls into the window.
    const Case cases[] = {
        { 0.0, 4 },
        { std::numeric_limits<double>::infinity(), 4 },
        { std::numeric_limits<double>::quiet_NaN(), 4 },
        { 1.0, 0 }, // slow tempos are floored at 10 bpm: a sixteenth lasts 1.5 s
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bpm);
        ArpTestRig rig;
        // Without retrigger the key does not force step 0 onto its own sample, so the first step
        // waits for the clock.
        rig.arp.retrigger->setValueNotifyingHost (0.0f);
        for (int step = 0; step < 16; ++step)
            rig.arp.noteModel.addNote (step, 0, 0, 1);
        pyx::test::HostTransport host; // stopped: the clock runs while keys are held
        host.bpm = c.bpm;

        EXPECT_EQ (noteOns (rig.play (keys ({ 60 }), quarter + 100, &host)).size(), c.steps);

        // At 60 bpm a sixteenth lasts 12000 samples, so 36000 samples hold three steps wherever
        // the clock stands. The clock has to have kept a usable position through the unusable
        // tempo for this to come out.
        host.bpm = 60.0;
        EXPECT_EQ (noteOns (rig.play ({}, 6 * sixteenth, &host)).size(), 3u) << "the host's tempo once it is usable";
    }
}
