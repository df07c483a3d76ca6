#pragma once

#include "notes/arpeggiator/ArpSequencer.h"
#include "support/TestProcessor.h"

#include <vector>

namespace pyx::test
{
// One MIDI event at an absolute sample position.
struct TimedMessage
{
    int sample;
    juce::MidiMessage message;
};

// The events of midi, moved by offset samples, appended to events.
void collect (const juce::MidiBuffer& midi, int offset, std::vector<TimedMessage>& events);

// The note-ons (velocity above 0) among events, as (sample, note) pairs.
std::vector<std::pair<int, int>> noteOns (const std::vector<TimedMessage>& events);

// A host transport for the arpeggiator's clock; while playing, its song
// position moves on with every block the rig plays.
struct HostTransport : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override;
    void advance (int numSamples, double sampleRate);

    double bpm = 120.0, ppq = 0.0;
    bool playing = false;
};

// An arpeggiator on a small host processor, switched on and prepared at
// 48 kHz, played in blocks of 256 samples.
struct ArpTestRig
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    ArpTestRig();

    // Runs numSamples samples with the given input (absolute positions) and
    // returns what the arpeggiator wrote, at absolute positions from the
    // rig's running sample count.
    std::vector<TimedMessage> play (const juce::MidiBuffer& input, int numSamples, HostTransport* host = nullptr);

    static void setReal (PluginParameter& parameter, float real);
    // Free-running at the arpeggiator's own tempo, pattern restarted by the first key.
    void runFreeWithRetrigger (float tempo);

    TestProcessor host;
    ArpSequencer arp;
    int elapsed = 0;
};

// Everything of an arpeggiator that its state carries: the pattern (in any
// order), the nine real values (compared within float rounding) and the
// three step rows.
struct ArpSnapshot
{
    explicit ArpSnapshot (const ArpSequencer& arp);
    bool operator== (const ArpSnapshot& other) const;

    juce::StringArray notes;
    std::vector<float> values;
    std::vector<std::array<float, 3>> steps;
};

// Puts a pattern, every parameter away from its default and some step data
// into arp.
void editEverything (ArpSequencer& arp);
} // namespace pyx::test
