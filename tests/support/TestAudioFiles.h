#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

namespace pyx::test
{
using Channels = std::vector<std::vector<float>>;

// Writes the channels (all of one length) as an audio file chosen by the
// extension: ".wav" as 32-bit float, ".aif"/".aiff" and ".flac" as 24-bit,
// ".ogg" as Vorbis at the writer's lowest quality. The metadata
// goes to the writer (loop points as "Loop0Start"/"Loop0End" with
// "NumSampleLoops" for WAV). Returns the file; fails the test when it cannot
// be written.
juce::File writeAudioFile (const juce::File& file, const Channels& channels,
                           const juce::StringPairArray& metadata = {}, double sampleRate = 44100.0);

// A mono file of the samples.
juce::File writeMonoFile (const juce::File& file, const std::vector<float>& samples);

// A WAV file of 8-bit samples whose header claims dataBytes bytes of them
// while the file holds none: a decoder that trusts the header sees a length
// the file does not have.
juce::File writeClaimingWavHeader (const juce::File& file, juce::uint32 dataBytes, juce::uint16 channels);

// The format a header declares, for files written byte by byte.
struct PcmFormat
{
    int channels = 1;
    int bitsPerSample = 16;
    double sampleRate = 44100.0;
    int frames = 2;
};

// An integer PCM file, ".wav" or ".aif" by the extension, whose header
// declares the format and whose data (all zero) is as long as it declares,
// however implausible the format.
juce::File writePcmFile (const juce::File& file, const PcmFormat& format);

// A fresh, empty folder under the shared root for one test's files.
juce::File makeTestFolder (const juce::String& name);

// n samples counting 0, 1, 2 ... scaled by step, so every sample tells its
// position.
std::vector<float> ramp (int n, float step = 1.0f / 65536.0f);
} // namespace pyx::test
