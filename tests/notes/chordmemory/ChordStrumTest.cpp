/*
 * Drives the strum stage with small MIDI blocks and compares the text of what comes out. Note-ons
 * are held back, a move of controller 1 into another zone sounds one of them, and a note-off ends
 * what was strummed for its key. The stage remembers held notes, wheel position and its on state
 * between blocks, so the order of calls matters: switch on, hold notes, then move the wheel.
 */
#include "notes/chordmemory/ChordStrum.h"
#include "support/MidiEventText.h"

#include <gtest/gtest.h>

using pyx::test::describeEvents;
using pyx::test::midiOf;

namespace
{
using Events = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so a test may change the settings without
// affecting the next one.
struct Strum : ::testing::Test
{
    static constexpr int blockSize = 512;

    Strum()
    {
        strum.sampleRate = 48000.0;
        run ({}); // switching on sends the reset
    }

    // The buffer is taken by value and the stage rewrites it in place, so the returned text
    // describes the output, not the input.
    Events run (juce::MidiBuffer midi)
    {
        strum.processStrumStage (midi, blockSize, settings);
        return describeEvents (midi);
    }

    // Holds C4 E4 G4, silently.
    void holdTriad()
    {
        EXPECT_EQ (run (midiOf ({ { juce::MidiMessage::noteOn (1, 60, 1.0f), 0 },
                                  { juce::MidiMessage::noteOn (1, 64, 1.0f), 1 },
                                  { juce::MidiMessage::noteOn (1, 67, 1.0f), 2 } })),
                   Events {})
            << "held notes wait for the wheel";
    }

    static juce::MidiBuffer wheel (std::initializer_list<int> values)
    {
        juce::MidiBuffer midi;
        // The step is added before use, so the first event lands at sample 20 and the second at
        // 30. Rising positions keep the wheel values in their order.
        int position = 10;

        for (auto value : values)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, value), position += 10);

        return midi;
    }

    ChordStrum strum;
    ChordStrum::Settings settings { true, 0, 1.0f, 1.0f };
};
} // namespace

TEST_F (Strum, TheWheelPlaysOneHeldNotePerZoneInTheDirectionsOrder)
{
    struct Case
    {
        int direction;
        std::initializer_list<int> wheelValues;
        Events played;
    };

    // Three held notes make four zones. Starting from 0, the values 40, 70 and 100 each enter the
    // next zone up, and the note goes out ahead of the controller that caused it. A jump from 0 to
    // 127 passes three boundaries yet sounds one note, the first in the direction's order.
    const Case cases[] = {
        { 0, { 0, 40, 70, 100 }, { "cc1", "+67", "cc1", "+64", "cc1", "+60", "cc1" } },
        { 1, { 0, 40, 70, 100 }, { "cc1", "+60", "cc1", "+64", "cc1", "+67", "cc1" } },
        { 0, { 0, 127 }, { "cc1", "+67", "cc1" } },
        { 1, { 0, 127 }, { "cc1", "+60", "cc1" } },
    };

    for (const auto& c : cases)
    {
        // A new stage for each row starts without the held notes and wheel position of the row
        // before.
        ChordStrum fresh;
        fresh.sampleRate = 48000.0;
        settings.direction = c.direction;
        auto midi = juce::MidiBuffer();
        fresh.processStrumStage (midi, blockSize, settings);
        midi = midiOf ({ { juce::MidiMessage::noteOn (1, 60, 1.0f), 0 }, { juce::MidiMessage::noteOn (1, 64, 1.0f), 0 },
                         { juce::MidiMessage::noteOn (1, 67, 1.0f), 0 } });
        fresh.processStrumStage (midi, blockSize, settings);

        midi = wheel (c.wheelValues);
        fresh.processStrumStage (midi, blockSize, settings);
        EXPECT_EQ (describeEvents (midi), c.played) << "direction " << c.direction;
    }
}

TEST_F (Strum, SwitchingSendsAllNotesOffOnEveryChannelFromSixteenDown)
{
    settings.on = false;
    Events expected;
    for (int channel = 16; channel >= 1; --channel)
        expected.push_back ("cc123@0/" + std::to_string (channel));

    juce::MidiBuffer midi;
    strum.processStrumStage (midi, blockSize, settings);
    EXPECT_EQ (describeEvents (midi, true, true), expected);

    // The first call left sixteen events in the buffer, so it has to be emptied before the second
    // call can show that staying off adds nothing.
    midi.clear();
    strum.processStrumStage (midi, blockSize, settings);
    EXPECT_TRUE (midi.isEmpty()) << "only the switch resets";
}

TEST_F (Strum, AReleaseEndsEveryStrummedNoteOfItsKeyAndNothingElse)
{
    holdTriad();
    run (wheel ({ 0, 40, 0 })); // up and down across the lowest boundary: 67 twice

    // Each crossing started one 67, so its release yields two note-offs. The note-off of 60 is
    // swallowed, because its note-on was held back too.
    EXPECT_EQ (run (midiOf ({ { juce::MidiMessage::noteOff (1, 67), 5 }, { juce::MidiMessage::noteOff (1, 60), 6 } })),
               (Events { "-67", "-67" }))
        << "60 was never strummed";
}

TEST_F (Strum, VelocityMixesWheelSpeedAndTheNotesOwnVelocity)
{
    struct Case
    {
        float inputAmount, modAmount;
        int stepSamples; // between two wheel steps
        int expectedVelocity;
    };

    // Velocities are fractions of 127, so 0.8 gives 101.6, which rounds to 102.
    const Case cases[] = {
        { 0.0f, 0.0f, 4800, 102 },   // neither: 0.8
        { 1.0f, 1.0f, 4800, 100 },   // slow sweep: the note's own velocity
        { 1.0f, 1.0f, 1, 127 },      // fast sweep
    };

    for (const auto& c : cases)
    {
        ChordStrum fresh;
        fresh.sampleRate = 48000.0;
        settings.inputVelocityAmount = c.inputAmount;
        settings.modVelocityAmount = c.modAmount;

        juce::MidiBuffer midi;
        fresh.processStrumStage (midi, blockSize, settings);
        midi = midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 } });
        fresh.processStrumStage (midi, blockSize, settings);

        // One note, two zones: the wheel crosses the middle by one step.
        midi = midiOf ({ { juce::MidiMessage::controllerEvent (1, 1, 63), 0 } });
        // Both controllers sit at sample 0 of their blocks, so the length of this block is the
        // time between the two wheel steps: 4800 samples at 48000 Hz are 100 ms, one sample is
        // about 0.02 ms.
        fresh.processStrumStage (midi, c.stepSamples, settings);
        midi = midiOf ({ { juce::MidiMessage::controllerEvent (1, 1, 64), 0 } });
        fresh.processStrumStage (midi, blockSize, settings);

        // The strummed note precedes its controller, so it is the first event. The assertion ends
        // the test before a controller could be read as a velocity.
        const auto first = *midi.begin();
        ASSERT_TRUE (first.getMessage().isNoteOn());
        EXPECT_EQ (first.getMessage().getVelocity(), c.expectedVelocity) << c.inputAmount << " " << c.stepSamples;
    }
}

TEST_F (Strum, TheWheelParameterActsAsAControllerAtTheBlockStart)
{
    holdTriad();
    strum.pushWheelPosition (1.0f);

    juce::MidiBuffer midi;
    strum.processStrumStage (midi, blockSize, settings);
    // Unlike a wheel message in the stream, the pushed position leaves no cc1 in the output.
    EXPECT_EQ (describeEvents (midi, true, true), (Events { "+67@0/1" })) << "1.0 jumps to the top zone, as 127 does";
}
