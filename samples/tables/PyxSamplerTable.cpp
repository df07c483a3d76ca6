#include "samples/tables/PyxSamplerTable.h"

#include "core/dsp/VectorOps.h"
#include "core/plugin/OutsideFiles.h"
#include "engine/tables/AudioFormats.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace
{
// File names name notes from "C0" (note 24) up; the lower octave is not read.
} // namespace

PyxSamplerTable::PyxSamplerTable (const juce::File& tableFile)
    : DecodedTable (tableFile)
{
}

PyxSamplerTable::~PyxSamplerTable() = default;

bool PyxSamplerTable::servesRequestFor (const juce::File& requested) const
{
    const auto loadedPath = getLoadedFile().getFullPathName();
    return loadedPath.isNotEmpty() && loadedPath.equalsIgnoreCase (requested.getFullPathName());
}

namespace
{
// An uncompressed file shorter than the samples its header promises: the
// decoder would make up the missing ones.
bool isTruncated (const juce::AudioFormatReader& reader, const juce::File& file)
{
    const auto format = reader.getFormatName();

    if (! (format.startsWithIgnoreCase ("WAV") || format.startsWithIgnoreCase ("AIFF")))
        return false;

    const auto bytes = reader.lengthInSamples * (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
    return file.getSize() < bytes;
}

bool fitsAsTable (const juce::AudioFormatReader& reader)
{
    const auto evenLength = reader.lengthInSamples & ~(juce::int64) 1;
    const auto channels = reader.numChannels <= 2 ? (juce::int64) reader.numChannels : 2;
    return DecodedTable::fitsInTableMemory (evenLength) && DecodedTable::fitsInTableMemory (3 * channels * (evenLength + 1));
}
} // namespace

bool PyxSamplerTable::canDecode (const juce::File& file)
{
    if (! pyx::files::isRegularFile (file))
        return false;

    const std::unique_ptr<juce::AudioFormatReader> reader (getAudioFormats().createReaderFor (file));
    return reader != nullptr && reader->numChannels > 0 && (float) reader->sampleRate > 0.0f
        && reader->lengthInSamples >= 2 && fitsAsTable (*reader) && ! isTruncated (*reader, file);
}

//==============================================================================
void PyxSamplerTable::load()
{
    const auto reader = openReader();

    if (reader == nullptr)
        return markFailed();

    if (! ((float) reader->sampleRate > 0.0f) || reader->lengthInSamples < 2)
        return markFailed();

    const auto evenLength = reader->lengthInSamples & ~(juce::int64) 1;
    const auto channels = reader->numChannels <= 2 ? (int) reader->numChannels : 2;

    // Three buffers of channels x (length + 1) floats; a longer file, or a
    // header that merely claims such a length, fails before any allocation.
    if (! fitsAsTable (*reader) || isTruncated (*reader, getFile()))
        return markFailed();

    if (! allocateBuffers (channels, (int) evenLength))
        return markFailed();

    // A file that ends before the length its header gives reads no further.
    if (! reader->read (samples.getArrayOfWritePointers(), channels, 0, (int) evenLength))
    {
        for (auto* buffer : { &samples, &forwardSlope, &backwardSlope })
            *buffer = juce::AudioBuffer<float>();

        return markFailed();
    }

    for (int channel = 0; channel < channels; ++channel)
        makePlayable (samples.getWritePointer (channel), (int) evenLength);

    numChannels = channels;
    numSamples = (int) evenLength;
    sampleRate.store ((float) reader->sampleRate);
    bitsPerSample = (int) reader->bitsPerSample;
    readLoop (*reader);
    fillSlopes();

    setLoadedFile (getFile());
    setLoaded (true);
}

void PyxSamplerTable::readLoop (const juce::AudioFormatReader& reader)
{
    const auto readPosition = [&reader] (const char* key)
    {
        return std::atoi (reader.metadataValues.getValue (key, "0").toRawUTF8());
    };

    const auto end = readPosition ("Loop0End");
    const auto start = readPosition ("Loop0Start");

    loopFound = start < end;

    if (loopFound)
    {
        loopStart = start;
        loopEnd = end;
    }
}

bool PyxSamplerTable::allocateBuffers (int channels, int length)
{
    try
    {
        for (auto* buffer : { &samples, &forwardSlope, &backwardSlope })
            buffer->setSize (channels, length + 1, false, true, true);
    }
    catch (const std::bad_alloc&)
    {
        for (auto* buffer : { &samples, &forwardSlope, &backwardSlope })
            *buffer = juce::AudioBuffer<float>();

        return false;
    }

    return true;
}

void PyxSamplerTable::fillSlopes()
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* s = samples.getWritePointer (channel);
        auto* forward = forwardSlope.getWritePointer (channel);
        auto* backward = backwardSlope.getWritePointer (channel);

        s[numSamples] = s[0];
        pyx::vec::subtract (forward, s + 1, s, numSamples);
        pyx::vec::subtract (backward, s, s + 1, numSamples);
        forward[numSamples] = forward[0];
        backward[numSamples] = backward[0];
    }
}

void PyxSamplerTable::markFailed()
{
    setLoadedFile ({});
    setLoaded (false);
}
