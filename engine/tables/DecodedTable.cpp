#include "engine/tables/DecodedTable.h"

#include "core/plugin/OutsideFiles.h"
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

bool DecodedTable::fitsInTableMemory (juce::int64 numFloats) noexcept
{
    return numFloats >= 0 && numFloats <= maximumTableBytes / (juce::int64) sizeof (float);
}

void DecodedTable::makePlayable (float* samples, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        samples[i] = std::isfinite (samples[i]) ? juce::jlimit (-maximumSampleMagnitude, maximumSampleMagnitude, samples[i])
                                                : 0.0f;
}

std::unique_ptr<juce::AudioFormatReader> DecodedTable::openReader()
{
    if (! pyx::files::isRegularFile (file))
        return {};

    std::unique_ptr<juce::AudioFormatReader> reader (getAudioFormats().createReaderFor (file));

    if (reader == nullptr || ! (reader->sampleRate > 0.0) || reader->lengthInSamples <= 0 || reader->numChannels == 0)
        return {};

    return reader;
}
