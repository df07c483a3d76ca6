#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Copies what the play head reports (tempo, song position, transport, meter)
// into info; a value the host leaves out keeps its previous one, and without
// a play head or a position nothing changes. Audio thread; allocates nothing.
void readPlayHeadPosition (juce::AudioPlayHead* playHead, juce::AudioPlayHead::CurrentPositionInfo& info);

// Keeps a position that tempo and bar arithmetic can rely on: a tempo that is
// not finite and positive becomes 120 bpm, a song position that is not finite
// and at least 0 becomes 0, so a bad play head never stalls a loop or sends an
// index outside a table.
void keepPositionUsable (juce::AudioPlayHead::CurrentPositionInfo& info) noexcept;

// The position numSamples after position at sampleRate: a playing transport
// moves on (never backwards, whatever tempo the host reports), a stopped one
// stays where it is.
juce::AudioPlayHead::CurrentPositionInfo advancePlayHeadPosition (juce::AudioPlayHead::CurrentPositionInfo position,
                                                                  int numSamples, double sampleRate);

// A play head that reports a position kept elsewhere: the processor's, for
// the part of a host block being processed, so that the stages which ask a
// play head see the same position as the voices. Audio thread.
class KeptPositionPlayHead : public juce::AudioPlayHead
{
public:
    explicit KeptPositionPlayHead (const juce::AudioPlayHead::CurrentPositionInfo& positionToReport)
        : position (positionToReport) {}

    juce::Optional<PositionInfo> getPosition() const override;

private:
    const juce::AudioPlayHead::CurrentPositionInfo& position;
};
