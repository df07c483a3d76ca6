#include "core/plugin/PlayHeadPosition.h"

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
