#pragma once

#include "presets/PresetMetadata.h"

#include <juce_core/juce_core.h>

#include <functional>

class PyxAudioProcessor;
class PresetsList;
class PyxSynth;

// Saving the instrument's sound as a preset file of the current layout: the
// state in child elements, the metadata header on the root, then
// "outerHeaderOnly". Message thread.
namespace pyx::presets
{
// The oscillator codes (0..2 main oscillators, 3..5 sampler slots) whose files
// exist outside the shared "Waves" folder, in code order.
juce::Array<int> findExternalOscillatorFiles (const PyxSynth& synth, const juce::File& wavesFolder);

// Writes the processor's state with the header into the file in one write;
// false when the file was not written or does not read back as a preset.
bool writeSoundPreset (PyxAudioProcessor& processor, const juce::File& file, const PresetMetadata& metadata);

// Writes the file; when that worked, the file becomes the preset manager's
// current preset, the library rescans and the modified mark is cleared. A
// failed write changes none of that and returns false.
bool saveSoundPreset (PyxAudioProcessor& processor, const juce::File& file, const PresetMetadata& metadata);

// Asks whether external files are copied; answers through the callback.
using CopyQuestion = std::function<void (std::function<void (bool copy)> answer)>;
// "Copy Samples?" in an alert window, shown without a modal loop.
void askToCopySamples (std::function<void (bool copy)> answer);

// The whole save: when oscillators use files outside "Waves", asks first and
// copies them into the user folder on OK; then saveSoundPreset. onSaved hears
// whether the file was saved. The processor must outlive the question: an
// editor passes a question bound to its own lifetime.
void saveSoundPresetAskingToCopy (PyxAudioProcessor& processor, const juce::File& file, const PresetMetadata& metadata,
                                  std::function<void (bool saved)> onSaved = {},
                                  const CopyQuestion& ask = askToCopySamples);

// The file a typed name saves to: "User/User Presets/<name><extension>" below
// the presets root, the name made legal. None for a name that is empty or
// leaves nothing but dots once made legal.
juce::File userPresetFileFor (const juce::File& presetsRoot, const juce::String& name, const juce::String& extension);

// The header to keep when a file is saved over: the library's current entry
// when it is that file, otherwise the file's own header (empty when the file
// has none).
PresetMetadata metadataForResave (const PresetsList& library, const juce::File& file);
} // namespace pyx::presets
