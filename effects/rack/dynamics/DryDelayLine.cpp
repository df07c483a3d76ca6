/*
 * Writes each sample into a ring and reads it back a set number of positions later, wrapping at
 * the prepared length rather than the vector's size, which may be larger.
 */
#include "effects/rack/dynamics/DryDelayLine.h"

#include <juce_core/juce_core.h>

#include <algorithm>

void DryDelayLine::prepare (double sampleRate)
{
    length = juce::roundToInt (sampleRate);

    if ((int) ring.size() < length)
        ring.resize ((size_t) length);

    std::fill (ring.begin(), ring.end(), 0.0f);
    writePosition = 0;
    delay = std::min (length - 1, 100);
}

void DryDelayLine::setDelay (int samples) noexcept
{
    delay = juce::jlimit (0, std::max (length - 1, 0), samples);
}

void DryDelayLine::process (float* samples, int numSamples) noexcept
{
    if (length == 0)
        return;

    // Position 10 with delay 100 and length 44100 reads from 44010.
    auto readPosition = writePosition >= delay ? writePosition - delay : writePosition - delay + length;

    for (int i = 0; i < numSamples; ++i)
    {
        // Writing before reading makes a delay of 0 return the input itself.
        ring[(size_t) writePosition] = samples[i];
        samples[i] = ring[(size_t) readPosition];
        writePosition = writePosition + 1 == length ? 0 : writePosition + 1;
        readPosition = readPosition + 1 == length ? 0 : readPosition + 1;
    }
}
