/*
 * Gathers one block of samples, possibly from several writers, and reduces it to three meter
 * values. prepare must have sized the buffer, and blockLength and sampleRate must be set, before
 * collect and then measureBlock run for each block. The buffer's cleared flag links the steps: it
 * makes the first collect copy, later ones add, and an untouched block measure as silence.
 */
#include "core/dsp/LevelMeterSource.h"

#include "core/dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

void LevelMeterSource::prepare (int n)
{
    if (buffer.getNumSamples() >= n)
        return;

    buffer.setSize (1, n);
    secondBuffer.setSize (1, n);
    buffer.clear();
}

void LevelMeterSource::collect (const float* samples, int n, int startSample) noexcept
{
    // Trims the span to the buffer: 512 samples at 300 in a buffer of 512 leave 212.
    n = std::min (n, buffer.getNumSamples() - startSample);

    if (n <= 0 || startSample < 0)
        return;

    // A clear buffer holds zeros outside the span.
    if (buffer.hasBeenCleared())
        pyx::vec::copy (buffer.getWritePointer (0, startSample), samples, n);
    else
        pyx::vec::add (buffer.getWritePointer (0, startSample), samples, n);
}

void LevelMeterSource::measureBlock() noexcept
{
    holdClock += (float) blockLength;

    // At 1000 ms and 48000 Hz a peak is held for 48000 samples.
    if (holdClock >= (float) holdMs * 0.001f * sampleRate)
        heldPeak.exchange (0.0f);

    // Decay comes before the new peak, so a fresh peak shows undiminished.
    const auto fall = decayPerBlock();
    const auto decayed = level.load();
    level.exchange (decayed > fall ? decayed - fall : 0.0f);

    const auto peak = collectedPeak();

    if (peak > level.load())
    {
        level.exchange (peak);

        if (peak > heldPeak.load())
        {
            heldPeak.exchange (peak);
            holdClock = 0.0f;
        }
    }

    if (peak > maximum.load())
        maximum.exchange (peak);

    buffer.clear();
}

float LevelMeterSource::decayPerBlock() const noexcept
{
    // 800 ms at 48000 Hz is 38400 samples, so a block of 480 lowers the level by 0.0125.
    const auto decaySamples = (float) decayMs * 0.001f * sampleRate;

    // Without a decay time (or before the sample rate is known) the level
    // does not linger: it drops at once.
    if (decaySamples <= 0.0f)
        return level.load();

    return (float) blockLength / decaySamples;
}

float LevelMeterSource::collectedPeak() const noexcept
{
    const auto n = std::min (blockLength, (int32_t) buffer.getNumSamples());

    if (buffer.hasBeenCleared() || n <= 0)
        return 0.0f;

    const auto range = pyx::vec::findMinAndMax (buffer.getReadPointer (0), n);
    return std::max (std::abs (range.getStart()), std::abs (range.getEnd()));
}
