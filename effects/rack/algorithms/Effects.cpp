#include "effects/rack/algorithms/Effects.h"

void Effects::setSampleRate (double newSampleRate)
{
    sampleRate = newSampleRate;
    reset();
    ready = true;
    changed = true;
}

bool Effects::startProcessing (int numSamples) noexcept
{
    if (! ready)
        return false;

    if (changed)
    {
        changed = false;
        updateCoefficients();
    }

    return numSamples > 0;
}

void Effects::processStereo (float* left, float* right, int numSamples, const Position& position, bool rightFromLeft) noexcept
{
    if (startProcessing (numSamples))
        renderStereo (left, right, numSamples, position, rightFromLeft);
}

juce::int64 Effects::midnightOf (int year, int month, int day)
{
    return juce::Time (year, month - 1, day, 0, 0, 0, 0, true).toMilliseconds();
}
