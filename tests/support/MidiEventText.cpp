/*
 * Turns MIDI buffers into texts that tests can compare, and builds buffers from lists of messages;
 * velocities and controller values do not show in the texts.
 */
#include "support/MidiEventText.h"

namespace pyx::test
{
std::vector<std::string> describeEvents (const juce::MidiBuffer& buffer, bool includePositions, bool includeChannels)
{
    std::vector<std::string> texts;

    for (const auto metadata : buffer)
    {
        const auto message = metadata.getMessage();
        std::string text;

        // A note-on with velocity 0 fails this test and passes isNoteOff(), so it reads as "-62".
        if (message.isNoteOn())
            text = "+" + std::to_string (message.getNoteNumber());
        else if (message.isNoteOff())
            text = "-" + std::to_string (message.getNoteNumber());
        else if (message.isController())
            text = "cc" + std::to_string (message.getControllerNumber());
        else
            text = "other";

        // With both flags set, a note-on 62 at sample 5 on channel 1 reads "+62@5/1".
        if (includePositions)
            text += "@" + std::to_string (metadata.samplePosition);

        if (includeChannels)
            text += "/" + std::to_string (message.getChannel());

        texts.push_back (text);
    }

    return texts;
}

juce::MidiBuffer midiOf (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
{
    juce::MidiBuffer buffer;

    // addEvent() sorts by position and keeps the given order among events at the same position.
    for (const auto& [message, position] : events)
        buffer.addEvent (message, position);

    return buffer;
}
} // namespace pyx::test
