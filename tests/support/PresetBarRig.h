#pragma once

#include "core/PyxAudioProcessor.h"
#include "presets/browser/PyxPresetBarComponent.h"
#include "support/PresetFiles.h"

#include <memory>

namespace pyx::test
{
// A processor with a small library of its own in the sound presets folder
// (removed again with the rig) and a preset bar on a stand-in editor.
class PresetBarRig
{
public:
    PresetBarRig();
    ~PresetBarRig();

    // A current-layout preset with that header below the sound presets folder.
    juce::File addPreset (const juce::String& relativePath, const Attributes& header);
    // Rescans and waits until the library has adopted a scan of `count` entries.
    bool rescan (int count);
    // The library entry of that name, or none.
    OnePreset::Ptr entryNamed (const juce::String& name) const;
    // Waits for the preset manager to load the file and the bar to follow.
    bool waitForCurrentFile (const juce::File& file);

    std::unique_ptr<PyxAudioProcessor> processor;
    const juce::File soundPresets;
    juce::Component editor;
    std::unique_ptr<PyxPresetBarComponent> bar;
};
} // namespace pyx::test
