/*
 * Keeps the load state that decoded tables share and the limits on their size and sample values.
 * The loaded name sits behind a spin lock, while the flags are atomics.
 */
#include "engine/tables/DecodedTable.h"

#include "engine/tables/AudioFormats.h"

#include <cmath>
#include <utility>

DecodedTable::DecodedTable (const juce::File& requestedFile)
    : file (requestedFile)
{
}

DecodedTable::~DecodedTable() = default;

juce::File DecodedTable::getLoadedFile() const
{
    const juce::SpinLock::ScopedLockType lock (loadedFileLock);
    return loadedFile;
}

void DecodedTable::setLoadedFile (const juce::File& newFile)
{
    // The old name is freed outside the lock.
    juce::File previous (newFile);
    {
        const juce::SpinLock::ScopedLockType lock (loadedFileLock);
        std::swap (previous, loadedFile);
    }
}

void DecodedTable::setFailed()
{
    // The name and loaded flag are cleared first, so whoever sees the failure no longer finds a
    // loaded table.
    setLoadedFile ({});
    setLoaded (false);
    failed.store (true);
}

bool DecodedTable::fitsInTableMemory (juce::int64 numFloats) noexcept
{
    // Dividing the limit, which gives 268,435,456 floats, avoids the overflow that multiplying a
    // huge numFloats could cause.
    return numFloats >= 0 && numFloats <= maximumTableBytes / (juce::int64) sizeof (float);
}

void DecodedTable::makePlayable (float* samples, int count) noexcept
{
    // jlimit would let NaN through, hence the finite test: 7.5 becomes 4, infinity 0.
    for (int i = 0; i < count; ++i)
        samples[i] = std::isfinite (samples[i]) ? juce::jlimit (-maximumSampleMagnitude, maximumSampleMagnitude, samples[i])
                                                : 0.0f;
}

std::unique_ptr<juce::AudioFormatReader> DecodedTable::openReader()
{
    return pyx::audiofiles::open (file);
}
