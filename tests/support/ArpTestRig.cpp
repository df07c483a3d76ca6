/*
 * Drives an arpeggiator block by block and gathers what it writes as messages with sample
 * positions that keep counting across calls. A simulated host transport can go along and moves on
 * after each block. The rest sets parameters by their real values, fills an arpeggiator with test
 * data, and captures its state for comparison, for example before and after a save and load.
 */
#include "support/ArpTestRig.h"

#include "core/plugin/Folders.h"

#include <algorithm>
#include <cmath>

namespace pyx::test
{
void collect (const juce::MidiBuffer& midi, int offset, std::vector<TimedMessage>& events)
{
    for (const auto event : midi)
        events.push_back ({ event.samplePosition + offset, event.getMessage() });
}

std::vector<std::pair<int, int>> noteOns (const std::vector<TimedMessage>& events)
{
    std::vector<std::pair<int, int>> result;

    for (const auto& event : events)
        if (event.message.isNoteOn())
            result.emplace_back (event.sample, event.message.getNoteNumber());

    return result;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostTransport::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    info.setIsPlaying (playing);
    return info;
}

void HostTransport::advance (int numSamples, double sampleRate)
{
    // 256 samples at 120 bpm and 48 kHz move the position by 256 * 2 / 48000, about 0.0107 quarter
    // notes.
    if (playing)
        ppq += numSamples * bpm / 60.0 / sampleRate;
}

ArpTestRig::ArpTestRig()
    : arp (host, getPresetsFolder().getChildFile ("Arp Presets"))
{
    arp.prepareToPlay (sampleRate);
    arp.setEnabled (true);
    // Uses up one block, so elapsed is already 256 when a test first calls play().
    play ({}, blockSize); // the switch-on flush
}

std::vector<TimedMessage> ArpTestRig::play (const juce::MidiBuffer& input, int numSamples, HostTransport* host)
{
    std::vector<TimedMessage> events;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, numSamples - start);
        juce::MidiBuffer midi;
        // Input positions count from the start of this call and are shifted to the block. After
        // the constructor's block, an event at 300 lands at 44 in the second block, and output
        // written there is reported at 512 + 44 = 556.
        midi.addEvents (input, start, length, -start);
        arp.processBlock (midi, length, host);
        collect (midi, elapsed, events);
        elapsed += length;

        // Moves on only after the block, so the arpeggiator sees the position of the block's first
        // sample.
        if (host != nullptr)
            host->advance (length, sampleRate);
    }

    return events;
}

void ArpTestRig::setReal (PluginParameter& parameter, float real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (real));
}

void ArpTestRig::runFreeWithRetrigger (float tempo)
{
    arp.hostSync->setValueNotifyingHost (0.0f);
    arp.retrigger->setValueNotifyingHost (1.0f);
    setReal (*arp.bpm, tempo);
}

ArpSnapshot::ArpSnapshot (const ArpSequencer& arp)
{
    for (const auto& note : arp.noteModel.tree)
        notes.add (note.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));

    notes.sort (false); // a load adds the stored notes last first

    for (const auto* parameter : arp.parameters)
        values.push_back (parameter->getRealValue());

    for (int step = 0; step < ArpSequencer::numSteps; ++step)
        steps.push_back ({ arp.velocities[(size_t) step].load(), arp.getLane (0)->values[(size_t) step].load(),
                           arp.getLane (1)->values[(size_t) step].load() });
}

bool ArpSnapshot::operator== (const ArpSnapshot& other) const
{
    // The tolerance is 0.0001 up to a magnitude of 1 and grows with the value beyond that: 0.009
    // at 90.
    const auto near = [] (float a, float b) { return std::abs (a - b) <= 1.0e-4f * std::max (1.0f, std::abs (a)); };
    return notes == other.notes && steps == other.steps
        && std::equal (values.begin(), values.end(), other.values.begin(), other.values.end(), near);
}

void editEverything (ArpSequencer& arp)
{
    arp.noteModel.addNote (0, 0, -1, 2);
    arp.noteModel.addNote (5, 5, 1, 1);
    arp.noteModel.addNote (63, 3, 0, 4);

    const float values[] = { 5.0f, 1.0f, 2.0f, 0.0f, 0.5f, 1.0f, 90.0f, 7.0f, 60.0f };
    // The values are matched by position, so reordering arp.parameters changes what each one gets,
    // and the list must be at least as long as arp.parameters.
    for (size_t i = 0; i < arp.parameters.size(); ++i)
        ArpTestRig::setReal (*arp.parameters[i], values[i]);

    arp.modulationDataTree.getChild (0).setProperty ("step2", 0.25, nullptr);
    arp.modulationDataTree.getChild (1).setProperty ("step63", 0.75, nullptr);
    arp.modulationDataTree.getChild (2).setProperty ("step5", 0.5, nullptr);
}
} // namespace pyx::test
