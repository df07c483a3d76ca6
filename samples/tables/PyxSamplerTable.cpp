/*
 * Decodes one audio file into sample and slope buffers that are ready for interpolation. load
 * checks length and size before it allocates, reads the samples, publishes the file's figures,
 * derives the slopes, and marks the table loaded as its last step, so a table that reports itself
 * loaded has its contents complete. Each failure on the way ends in setFailed instead. canDecode
 * applies the same length and size checks without decoding, and the two must stay in step.
 */
#include "samples/tables/PyxSamplerTable.h"

#include "core/dsp/VectorOps.h"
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
    // A table that has not loaded has an empty path, which must not match an empty request.
    return loadedPath.isNotEmpty() && loadedPath.equalsIgnoreCase (requested.getFullPathName());
}

namespace
{
bool fitsAsTable (const juce::AudioFormatReader& reader)
{
    // Clearing the lowest bit rounds down to an even length: 7 samples become 6. load does the
    // same.
    const auto evenLength = reader.lengthInSamples & ~(juce::int64) 1;
    const auto channels = reader.numChannels <= 2 ? (juce::int64) reader.numChannels : 2;
    // The length is tested alone first; the product for three buffers is formed once that has
    // passed, which keeps a huge claimed length out of the multiplication.
    return DecodedTable::fitsInTableMemory (evenLength) && DecodedTable::fitsInTableMemory (3 * channels * (evenLength + 1));
}
} // namespace

bool PyxSamplerTable::canDecode (const juce::File& file)
{
    const auto reader = pyx::audiofiles::open (file);
    return reader != nullptr && reader->lengthInSamples >= 2 && fitsAsTable (*reader);
}

//==============================================================================
void PyxSamplerTable::load()
{
    const auto reader = openReader();

    if (reader == nullptr)
        return setFailed();

    if (reader->lengthInSamples < 2)
        return setFailed();

    const auto evenLength = reader->lengthInSamples & ~(juce::int64) 1;
    const auto channels = reader->numChannels <= 2 ? (int) reader->numChannels : 2;

    // Three buffers of channels x (length + 1) floats; a longer file, or a
    // header that merely claims such a length, fails before any allocation.
    if (! fitsAsTable (*reader))
        return setFailed();

    if (! allocateBuffers (channels, (int) evenLength))
        return setFailed();

    // A file that ends before the length its header gives reads no further.
    if (! reader->read (samples.getArrayOfWritePointers(), channels, 0, (int) evenLength))
    {
        // Empty buffers replace the full-size ones, so a table that failed to read does not keep
        // their memory.
        for (auto* buffer : { &samples, &forwardSlope, &backwardSlope })
            *buffer = juce::AudioBuffer<float>();

        return setFailed();
    }

    // Works on the samples in place, so it has to come before the slopes are taken from them.
    for (int channel = 0; channel < channels; ++channel)
        makePlayable (samples.getWritePointer (channel), (int) evenLength);

    // fillSlopes loops over these two members, so they must be set before it runs.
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

    // A missing key reads as 0, so a file without loop data gives 0 < 0 and no loop; an empty or
    // reversed range is refused the same way.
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
        // The exception may come at the second or third buffer, so the ones already sized are
        // given back too.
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

        // The extra sample wraps round to the start, so the last slope leads back to the first
        // sample. For 1, 3, 2, 0 the stored fifth sample is 1, the forward slopes are 2, -1, -2, 1
        // and then 2 again, and the backward ones are their negatives.
        s[numSamples] = s[0];
        pyx::vec::subtract (forward, s + 1, s, numSamples);
        pyx::vec::subtract (backward, s, s + 1, numSamples);
        forward[numSamples] = forward[0];
        backward[numSamples] = backward[0];
    }
}
