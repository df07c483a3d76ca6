/*
 * Hands out audio readers through one shared format manager. A file must be regular, be recognised
 * by a registered format, and have header claims that isPlausible accepts against its size on
 * disk; failing at any step yields null.
 */
#include "engine/tables/AudioFormats.h"

#include "core/plugin/OutsideFiles.h"

#include <cmath>

namespace
{
struct BasicFormats : juce::AudioFormatManager
{
    BasicFormats() { registerBasicFormats(); }
};
} // namespace

juce::AudioFormatManager& getAudioFormats()
{
    static BasicFormats formats;
    return formats;
}

namespace pyx::audiofiles
{
namespace
{
// A WAV or AIFF file shorter than the samples its header promises: the
// decoder would make up the missing ones.
bool holdsItsSamples (const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const auto format = reader.getFormatName();

    if (! (format.startsWithIgnoreCase ("WAV") || format.startsWithIgnoreCase ("AIFF")))
        return true;

    // A 16-bit stereo frame takes 4 bytes, so a 1000-byte file passes with at most 250 frames.
    // Header bytes count as audio here, which makes the bound slightly generous.
    const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
    return reader.lengthInSamples <= fileBytes / bytesPerFrame;
}
} // namespace

bool isPlausible (const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    // holdsItsSamples must stay last: the channel and bit-depth checks before it keep its divisor
    // above zero.
    return reader.numChannels >= 1 && reader.numChannels <= maxChannels
        && std::isfinite (reader.sampleRate) && reader.sampleRate >= minSampleRate && reader.sampleRate <= maxSampleRate
        && reader.bitsPerSample >= minBitsPerSample && reader.bitsPerSample <= maxBitsPerSample
        && reader.lengthInSamples > 0 && holdsItsSamples (reader, fileBytes);
}

std::unique_ptr<juce::AudioFormatReader> open (const juce::File& file)
{
    if (! files::isRegularFile (file))
        return {};

    std::unique_ptr<juce::AudioFormatReader> reader (getAudioFormats().createReaderFor (file));

    if (reader == nullptr || ! isPlausible (*reader, file.getSize()))
        return {};

    return reader;
}
} // namespace pyx::audiofiles
