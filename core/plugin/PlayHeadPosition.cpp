#include "core/plugin/PlayHeadPosition.h"

#include <cmath>

void readPlayHeadPosition (juce::AudioPlayHead* playHead, juce::AudioPlayHead::CurrentPositionInfo& info)
{
    if (playHead == nullptr)
        return;

    if (const auto position = playHead->getPosition())
    {
        info.bpm = position->getBpm().orFallback (info.bpm);
        info.ppqPosition = position->getPpqPosition().orFallback (info.ppqPosition);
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
    if (! (std::isfinite (info.bpm) && info.bpm > 0.0))
        info.bpm = 120.0;

    if (! (std::isfinite (info.ppqPosition) && info.ppqPosition >= 0.0))
        info.ppqPosition = 0.0;
}
