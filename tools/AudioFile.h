#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Writes a buffer as an audio file in place of whatever the file held,
// creating its folder: AIFF for ".aif"/".aiff" names, else WAV, at the given
// bit depth; false when the file cannot be written. The generators share it.
inline bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample)
{
    if (! file.getParentDirectory().createDirectory() || (file.exists() && ! file.deleteFile()))
        return false;

    std::unique_ptr<juce::AudioFormat> format;

    if (file.hasFileExtension ("aif;aiff"))
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), bitsPerSample, {}, 0));

    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

// One channel of samples as a buffer that refers to them.
inline juce::AudioBuffer<float> monoBufferOf (std::vector<float>& samples)
{
    float* channels[] = { samples.data() };
    return juce::AudioBuffer<float> (channels, 1, (int) samples.size());
}
