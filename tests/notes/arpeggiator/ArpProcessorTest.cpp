/*
 * Runs the arpeggiator inside a whole processor and checks what reaches the synth, the sound
 * presets, the host state and the modulation matrices. Keys at absolute times go through
 * processBlock in blocks of 256 samples; the same MIDI buffer brings the arpeggio back, and
 * collect returns its events to the absolute time line. ArpOnProcessor keeps its clock from one
 * render call to the next, so a later call continues in the middle of the pattern. For the preset
 * tests one processor writes a sound to a file and others load it.
 */
#include "core/PyxAudioProcessor.h"
#include "support/ArpTestRig.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using pyx::test::ArpSnapshot;
using pyx::test::makeProcessor;
using pyx::test::stateOf;
using pyx::test::writeSoundPreset;
} // namespace

TEST (ArpProcessor, AHeldChordPlaysItsStepsAtTheirSampleOffsetsAt120Bpm)
{
    constexpr int blockSize = 256, sixteenth = 6000; // 120 bpm at 48 kHz
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, blockSize);
    auto& arp = *processor->arp;
    // Retrigger lets the first key restart the pattern, so step 0 falls on the key's own sample
    // 100 and the later steps count from there.
    arp.retrigger->setValueNotifyingHost (1.0f);
    processor->ArpOnOff->setValueNotifyingHost (1.0f);

    // The arguments are step, pitch row, octave and length in steps. Step 0 plays the three held
    // keys 60, 64 and 67 through rows 0 to 2.
    for (const int pitch : { 0, 1, 2 })
        arp.noteModel.addNote (0, pitch, 0, 1);
    // Step 1 plays row 1, the second held key 64. Step 2 plays row 2 one octave up: 67 + 12 = 79.
    arp.noteModel.addNote (1, 1, 0, 1);
    arp.noteModel.addNote (2, 2, 1, 1);

    juce::MidiBuffer chord;
    for (const int note : { 60, 64, 67 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 100);

    std::vector<pyx::test::TimedMessage> events;
    juce::AudioBuffer<float> buffer (2, blockSize);

    // Whole blocks are rendered, 71 of them, up to sample 18176. That is past step 3 at 18100, but
    // step 3 holds no note, so the count of five stands.
    for (int start = 0; start < 3 * sixteenth; start += blockSize)
    {
        juce::MidiBuffer midi;
        // Copies the events from start up to the block's end and shifts them by -start, because
        // processBlock expects positions relative to its own block.
        midi.addEvents (chord, start, blockSize, -start);
        processor->processBlock (buffer, midi);
        pyx::test::collect (midi, start, events);
    }

    const auto ons = pyx::test::noteOns (events);
    ASSERT_EQ (ons.size(), 5u);
    const std::pair<int, int> expected[] = { { 100, 60 }, { 100, 64 }, { 100, 67 },
                                             { 100 + sixteenth, 64 }, { 100 + 2 * sixteenth, 79 } };

    for (size_t i = 0; i < ons.size(); ++i)
    {
        // One sample of tolerance leaves room for rounding the step's time to a sample. The notes
        // themselves have to match in order, also the three that share sample 100.
        EXPECT_NEAR (ons[i].first, expected[i].first, 1) << i;
        EXPECT_EQ (ons[i].second, expected[i].second) << i;
    }

    for (const auto& event : events)
        if (event.message.isNoteOnOrOff())
            EXPECT_EQ (event.message.getChannel(), 1);
}

TEST (ArpProcessor, TheArpeggiatorTravelsWithTheSoundUnlessLockedAndTheLockIsNotStored)
{
    auto source = makeProcessor();
    pyx::test::editEverything (*source->arp);
    source->ArpOnOff->setValueNotifyingHost (1.0f);
    const ArpSnapshot edited (*source->arp);
    const auto preset = writeSoundPreset (*source, "Arp Sound");

    auto unlocked = makeProcessor();
    unlocked->getPresetManager().setCurrentPresetFile (preset);
    EXPECT_TRUE (ArpSnapshot (*unlocked->arp) == edited) << "a sound preset brings its arpeggiator";
    EXPECT_TRUE (unlocked->ArpOnOff->isOn());

    auto locked = makeProcessor();
    // A note of its own makes this pattern differ from that of a fresh instance, so a reset to
    // defaults would show here as well as a load of the preset.
    locked->arp->noteModel.addNote (9, 1, 0, 1);
    const ArpSnapshot own (*locked->arp);
    locked->arp->setLocked (true);
    locked->getPresetManager().setCurrentPresetFile (preset);
    EXPECT_TRUE (ArpSnapshot (*locked->arp) == own) << "the lock keeps pattern, parameters and lanes";
    EXPECT_FALSE (locked->ArpOnOff->isOn()) << "and the switch";

    // The same source now arrives as a host state instead of a preset. The lock still covers the
    // arpeggiator's content, but the on/off switch follows the state.
    const auto blob = stateOf (*source);
    locked->setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_TRUE (ArpSnapshot (*locked->arp) == own) << "a host's restore into the locked instance too";
    EXPECT_TRUE (locked->ArpOnOff->isOn()) << "but the switch is the restored project's";

    auto restored = makeProcessor();
    restored->setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_TRUE (ArpSnapshot (*restored->arp) == edited) << "a restored project comes back unlocked with its arpeggiator";
    EXPECT_TRUE (restored->ArpOnOff->isOn());
    EXPECT_FALSE (restored->arp->locked);

    preset.deleteFile();
}

TEST (ArpProcessor, BothLanesAreSourcesOfBothProcessorWideMatricesAndOfTheVoices)
{
    auto processor = makeProcessor();
    auto& synth = processor->synth;
    synth.modMatrixTree->setConnection (0, "Arp 1", "ArpGateLength", 0.5f);
    synth.macroMatrixTree->setConnection (0, "Arp 2", "Macro 1", 0.5f);

    for (auto* matrix : { synth.globalModMatrix.get(), synth.globalMacroMatrix.get() })
    {
        const auto* connection = matrix->getConnection (0);
        ASSERT_NE (connection, nullptr);
        // Source names count from 1 and lanes from 0: "Arp 1" in the modulation matrix is lane 0,
        // "Arp 2" in the macro matrix is lane 1. Comparing pointers proves that the matrices read
        // the sequencer's own lane objects.
        EXPECT_EQ (connection->source, processor->arp->getLane (matrix == synth.globalModMatrix.get() ? 0 : 1));
    }

    EXPECT_EQ (processor->voiceContext.arpLanes[1], processor->arp->getLane (1));
}

namespace
{
// A processor prepared at 48 kHz in blocks of 256 with its arpeggiator on,
// free-running at 120 bpm, restarted by the first key, one note of one step
// on every step of the first bar.
struct ArpOnProcessor
{
    static constexpr int blockSize = 256, sixteenth = 6000;

    ArpOnProcessor()
    {
        processor->prepareToPlay (48000.0, blockSize);
        auto& arp = *processor->arp;
        arp.hostSync->setValueNotifyingHost (0.0f);
        arp.retrigger->setValueNotifyingHost (1.0f);
        for (int step = 0; step < 16; ++step)
            arp.noteModel.addNote (step, 0, 0, 1);
        processor->ArpOnOff->setValueNotifyingHost (1.0f);
    }

    // Renders numSamples with input at absolute positions from the start of
    // this call; returns what reached the synth, at those positions.
    std::vector<pyx::test::TimedMessage> render (const juce::MidiBuffer& input, int numSamples)
    {
        std::vector<pyx::test::TimedMessage> events;
        juce::AudioBuffer<float> buffer (2, blockSize);

        // Renders whole blocks, so numSamples is in effect rounded up to a multiple of 256. The
        // clock has then moved on by that rounded length, which matters when a test calls render
        // several times.
        for (int start = 0; start < numSamples; start += blockSize)
        {
            juce::MidiBuffer midi;
            midi.addEvents (input, start, blockSize, -start);
            processor->processBlock (buffer, midi);
            pyx::test::collect (midi, start, events);
        }

        return events;
    }

    // This initialiser runs before the constructor's body, which already prepares and edits the
    // processor.
    std::unique_ptr<PyxAudioProcessor> processor = makeProcessor();
};

juce::MidiBuffer keyDown (int note)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    return midi;
}

juce::MidiBuffer keyUp (int note)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
    return midi;
}

// A host's audio callback that comes while the preset manager announces the
// loaded preset: it renders a block unless processing is suspended.
struct BlockOnAnnouncement : PluginPresetManager::Listener
{
    explicit BlockOnAnnouncement (ArpOnProcessor& rigToRender) : rig (rigToRender) {}
    void presetChanged (PluginPresetManager*, const juce::File&) override
    {
        // The events of this block are dropped, so a step that falls into it is missing from the
        // caller's counts, while the clock still moves on by one block.
        if (! rig.processor->isSuspended())
            rig.render ({}, ArpOnProcessor::blockSize);
    }
    void hasBeenModifiedChanged (PluginPresetManager*, bool) override {}
    // Held by reference, so the rig has to outlive the listener; the test declares the rig first.
    ArpOnProcessor& rig;
};
} // namespace

TEST (ArpProcessor, ALaneRoutedToTheGateShapesTheNoteOfItsOwnStep)
{
    ArpOnProcessor rig;
    auto& arp = *rig.processor->arp;
    pyx::test::ArpTestRig::setReal (*arp.gateLength, 0.2f);
    // Odd steps get 0.6 in lane 0 and even steps keep 0. At full depth the gate becomes 0.2 + 0.6
    // = 0.8 on odd steps and stays 0.2 on even ones.
    for (int step = 1; step < 16; step += 2)
        arp.modulationDataTree.getChild (0).setProperty ("step" + juce::String (step), 0.6, nullptr);
    rig.processor->synth.modMatrixTree->setConnection (0, "Arp 1", "ArpGateLength", 1.0f);

    const auto events = rig.render (keyDown (60), 6 * ArpOnProcessor::sixteenth);
    std::vector<int> lengths;
    int on = -1;

    // Pairs a note-on with the note-off after it. This works because one note sounds at a time;
    // exchange puts the marker back to -1, so a further note-off without a note-on adds no length.
    for (const auto& event : events)
    {
        if (event.message.isNoteOn())
            on = event.sample;
        else if (event.message.isNoteOff() && on >= 0)
            lengths.push_back (event.sample - std::exchange (on, -1));
    }

    ASSERT_GE (lengths.size(), 5u);
    // A note ends two samples before its gated length: 0.2 * 6000 - 2 = 1198 samples on even steps
    // and 0.8 * 6000 - 2 = 4798 on odd ones. A lane value that came one step late would swap the
    // two.
    for (size_t step = 0; step < 5; ++step)
        EXPECT_NEAR (lengths[step], (step % 2 == 0 ? 0.2 : 0.8) * ArpOnProcessor::sixteenth - 2, 1) << "step " << step;
}

// The sound switches the arpeggiator off and brings chords for the chord
// memory; with the chord memory on, its reset (all notes off) comes with the
// load, and a host block may come before the locked switch is back on.
TEST (ArpProcessor, ALockedArpeggiatorPlaysOnThroughASoundLoadWhileAKeyIsHeld)
{
    auto other = makeProcessor(); // its arpeggiator is off
    other->qord->selectInputKey (60);
    other->qord->setChord ({ 60, 64 });
    const auto preset = writeSoundPreset (*other, "Other Sound");

    for (const bool chordMemoryOn : { false, true })
        for (const bool blockDuringTheLoad : { false, true })
        {
            SCOPED_TRACE (::testing::Message() << "chord memory " << chordMemoryOn << ", block during the load "
                                               << blockDuringTheLoad);
            ArpOnProcessor rig;
            rig.processor->arp->setLocked (true);
            rig.processor->QordActive->setValueNotifyingHost (chordMemoryOn ? 1.0f : 0.0f);
            // 23744 samples round up to 93 blocks, or 23808 samples. Steps 0 to 3 at 0, 6000,
            // 12000 and 18000 have played, and step 4 at 24000 is still to come when the preset
            // loads.
            ASSERT_EQ (pyx::test::noteOns (rig.render (keyDown (60), 4 * ArpOnProcessor::sixteenth - ArpOnProcessor::blockSize)).size(), 4u);

            BlockOnAnnouncement host (rig);
            if (blockDuringTheLoad)
                rig.processor->getPresetManager().addListener (&host);
            rig.processor->getPresetManager().setCurrentPresetFile (preset);
            rig.processor->getPresetManager().removeListener (&host);

            EXPECT_TRUE (rig.processor->ArpOnOff->isOn());
            // Rounded up to 94 blocks, this covers the steps at 24000, 30000, 36000 and 42000. If
            // the announcement took a block of its own, the window starts 256 samples later and
            // holds 30000 to 48000, again four steps.
            EXPECT_EQ (pyx::test::noteOns (rig.render ({}, 4 * ArpOnProcessor::sixteenth)).size(), 4u);
            EXPECT_TRUE (pyx::test::noteOns (rig.render (keyUp (60), 4 * ArpOnProcessor::sixteenth)).empty())
                << "the key's release ends the arpeggio";
        }

    preset.deleteFile();
}
