/*
 * Moves a transport position through one plain struct: the host's report is copied in unchecked,
 * so the repair of tempo and song position has to follow it. Advancing then works on a copy, and
 * the play head class hands the kept struct back out.
 */
#include "core/plugin/PlayHeadPosition.h"

#include <algorithm>
#include <cmath>

void readPlayHeadPosition (juce::AudioPlayHead* playHead, juce::AudioPlayHead::CurrentPositionInfo& info)
{
    if (playHead == nullptr)
        return;

    if (const auto position = playHead->getPosition())
    {
        info.bpm = position->getBpm().orFallback (info.bpm);
        info.ppqPosition = position->getPpqPosition().orFallback (info.ppqPosition);
        // Unlike its neighbours this is never absent, so it always replaces the previous value.
        info.isPlaying = position->getIsPlaying();

        if (const auto signature = position->getTimeSignature())
        {
            info.timeSigNumerator = signature->numerator;
            info.timeSigDenominator = signature->denominator;
        }
    }
}

void keepPositionUsable (juce::AudioPlayHead::CurrentPositionInfo& info) noexcept
{
    // NaN already fails the comparison, but infinity would pass it.
    if (! (std::isfinite (info.bpm) && info.bpm > 0.0))
        info.bpm = 120.0;

    if (! (std::isfinite (info.ppqPosition) && info.ppqPosition >= 0.0))
        info.ppqPosition = 0.0;
}

juce::AudioPlayHead::CurrentPositionInfo advancePlayHeadPosition (juce::AudioPlayHead::CurrentPositionInfo position,
                                                                  int numSamples, double sampleRate)
{
    if (! position.isPlaying || sampleRate <= 0.0)
        return position;

    // 24000 samples at 48000 Hz are 0.5 seconds, which at 120 bpm move ppqPosition on by 1 quarter
    // note.
    const auto seconds = numSamples / sampleRate;
    position.timeInSamples += numSamples;
    position.timeInSeconds += seconds;
    position.ppqPosition += seconds * std::max (position.bpm, 0.0) / 60.0;
    return position;
}

// Reads through the reference at each call, so later changes show and the kept position must
// outlive this object.
juce::Optional<juce::AudioPlayHead::PositionInfo> KeptPositionPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (position.bpm);
    info.setPpqPosition (position.ppqPosition);
    info.setIsPlaying (position.isPlaying);
    info.setTimeInSamples (position.timeInSamples);
    info.setTimeInSeconds (position.timeInSeconds);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { position.timeSigNumerator, position.timeSigDenominator });
    return info;
}
