#pragma once

#include "presets/OnePreset.h"
#include "presets/PresetColumn.h"

#include <juce_events/juce_events.h>

#include <array>
#include <functional>

// One scan of the presets root on its own "AddingPresets" thread, and its
// result once the library has adopted it. The thread reads every preset
// file's header, gathers each column's values and puts the entries in name
// order, then sends the change message; it touches nothing outside this
// object. Shared by reference: the library keeps the pending and the adopted
// scan.
class PresetsListInternal : public juce::Thread,
                            public juce::ReferenceCountedObject,
                            public juce::ChangeBroadcaster
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<PresetsListInternal>;

    PresetsListInternal (const juce::File& presetsRoot, const juce::String& extension);
    // Stops a running scan; its remaining files are skipped.
    ~PresetsListInternal() override;

    void run() override;

    // Every preset file below the root, in natural path order, letter case
    // ignored; shouldStop, asked between entries, ends the search early.
    static juce::Array<juce::File> findPresetFiles (const juce::File& root, const juce::String& extension,
                                                    const std::function<bool()>& shouldStop = {});

    const juce::File presetsRoot;
    const juce::String extension;
    bool hasOldPresets = false; // files the upgrade would rewrite
    std::array<PresetColumn, PresetColumn::count> columns;
    juce::Array<OnePreset*> filteredPresets;          // entries of `presets`
    juce::ReferenceCountedArray<OnePreset> presets;   // library order

private:
    bool isUpgradable (const OnePreset& preset) const;
    void addColumnValues (const OnePreset& preset);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsListInternal)
};
