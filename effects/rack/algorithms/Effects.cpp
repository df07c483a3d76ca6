/*
 * Gates and prepares processing for the derived algorithms: setters only mark a change, and the
 * next processing call updates the coefficients once before rendering, however many changes came
 * before it.
 */
#include "effects/rack/algorithms/Effects.h"

void Effects::setParameters (const std::array<double, maxRows>& normalised)
{
    for (int row = 0; row < maxRows; ++row)
        storeNormalisedValue (row, (float) normalised[(size_t) row]);

    ready = true;
    changed = true;
}

void Effects::setSampleRate (double newSampleRate)
{
    // The rate is stored before reset, so an override of reset can already use it.
    sampleRate = newSampleRate;
    reset();
    ready = true;
    changed = true;
}

bool Effects::startProcessing (int numSamples) noexcept
{
    if (! ready)
        return false;

    // Runs even for an empty block, which therefore still applies pending changes.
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

void Effects::process (float* samples, int numSamples, const Position& position) noexcept
{
    if (startProcessing (numSamples))
        renderMono (samples, numSamples, position);
}

juce::int64 Effects::midnightOf (int year, int month, int day)
{
    // juce::Time counts months from 0, so December is passed as 11.
    return juce::Time (year, month - 1, day, 0, 0, 0, 0, true).toMilliseconds();
}
