#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// The audio-file formats every table and sample reader of the process uses
// (WAV, AIFF, FLAC, Ogg Vorbis), registered once. Reading through it is safe
// from any thread.
juce::AudioFormatManager& getAudioFormats();

// Formats beyond these are refused before any sample is decoded. A header may
// claim anything: the framework's readers spin for ever on frames wider than
// their read buffer (thousands of channels) and divide by a frame of no bytes.
namespace pyx::audiofiles
{
inline constexpr unsigned int maxChannels = 64;
inline constexpr double minSampleRate = 1000.0;
inline constexpr double maxSampleRate = 768000.0;
inline constexpr unsigned int minBitsPerSample = 8;
inline constexpr unsigned int maxBitsPerSample = 64;

// True for 1 to maxChannels channels, a rate from minSampleRate to
// maxSampleRate, minBitsPerSample to maxBitsPerSample bits a sample, at
// least one sample and, for an uncompressed (WAV or AIFF) file of
// fileBytes bytes, no more samples than the file holds.
bool isPlausible (const juce::AudioFormatReader& reader, juce::int64 fileBytes);

// A reader for the file when it is a regular file that one of the formats
// opens and whose format is plausible; nothing otherwise. Every outside
// audio file is opened for decoding here.
std::unique_ptr<juce::AudioFormatReader> open (const juce::File& file);
} // namespace pyx::audiofiles
