#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Copies what the play head reports (tempo, song position, transport, meter)
// into info; a value the host leaves out keeps its previous one, and without
// a play head or a position nothing changes. Audio thread; allocates nothing.
void readPlayHeadPosition (juce::AudioPlayHead* playHead, juce::AudioPlayHead::CurrentPositionInfo& info);

// The position numSamples after position at sampleRate: a playing transport
// moves on, a stopped one stays where it is.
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
