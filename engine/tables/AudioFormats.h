#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// The audio-file formats every table and sample reader of the process uses
// (WAV, AIFF, FLAC, Ogg Vorbis), registered once. Reading through it is safe
// from any thread.
juce::AudioFormatManager& getAudioFormats();
