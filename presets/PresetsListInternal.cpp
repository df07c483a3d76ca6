/*
 * Scans the presets root on a background thread and leaves a finished, sorted result behind. run()
 * finds the files, builds one entry per file, folds its metadata into the column value lists and
 * sends a change message as its last step. The members are filled without a lock, so other threads
 * must leave them alone until that message has arrived.
 */
#include "presets/PresetsListInternal.h"

#include "core/plugin/FolderWalk.h"
#include "presets/PresetDocument.h"
#include "presets/PresetSortKey.h"
#include "presets/ShippedPresets.h"

namespace
{
void addOnce (juce::StringArray& values, const juce::String& value)
{
    if (! values.contains (value))
        values.add (value);
}
} // namespace

PresetsListInternal::PresetsListInternal (const juce::File& root, const juce::String& extensionToFind)
    : juce::Thread ("AddingPresets"),
      presetsRoot (root),
      extension (extensionToFind)
{
    for (int i = 0; i < PresetColumn::count; ++i)
        columns[(size_t) i].name = PresetColumn::names[(size_t) i];
}

PresetsListInternal::~PresetsListInternal()
{
    // Listeners go first, so a scan that ends while the destructor waits has nobody left to call.
    // The wait lasts at most ten seconds.
    removeAllChangeListeners();
    stopThread (10000);
}

juce::Array<juce::File> PresetsListInternal::findPresetFiles (const juce::File& root, const juce::String& extension,
                                                              const std::function<bool()>& shouldStop)
{
    auto files = pyx::files::findBelow (root, juce::File::findFiles, "*" + extension, shouldStop);
    // Natural order puts "Bass 2" before "Bass 10". Sorting here also fixes the order in which
    // addOnce first meets each value, whatever order the folder walk delivers.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareNatural (b.getFullPathName()) < 0; });
    return files;
}

void PresetsListInternal::run()
{
    for (const auto& file : findPresetFiles (presetsRoot, extension, [this] { return threadShouldExit(); }))
    {
        if (threadShouldExit())
            return; // a newer scan replaces this one: nothing is announced

        OnePreset::Ptr preset (new OnePreset (file, presetsRoot));
        // Once one old file is found, the remaining entries skip the isUpgradable check.
        hasOldPresets = hasOldPresets || isUpgradable (*preset);
        addColumnValues (*preset);
        presets.add (preset);
    }

    const PresetSortKey byName;
    std::sort (presets.begin(), presets.end(), [&byName] (const OnePreset* a, const OnePreset* b)
               { return byName.compare (*a, *b) < 0; });

    sendChangeMessage();
}

// What the upgrade would rewrite: an old-layout file that parses, of the
// user's own, writable. Shipped, read-only and damaged files are never
// offered, so the offer does not come back after every scan for them.
bool PresetsListInternal::isUpgradable (const OnePreset& preset) const
{
    // The null test must come before the dereference; the check on the file itself runs last.
    return preset.oldLayout && preset.xml != nullptr && pyx::presets::needsLayoutUpgrade (*preset.xml)
           && pyx::presets::canRewriteInPlace (preset.file, presetsRoot);
}

void PresetsListInternal::addColumnValues (const OnePreset& preset)
{
    for (int c = 0; c < PresetColumn::count; ++c)
    {
        auto& values = columns[(size_t) c].allValues;

        // List columns and the bank contribute every value, the others just their first, and that
        // only when it is not empty.
        if (PresetColumn::isListColumn (c) || c == PresetColumn::bank)
        {
            for (const auto& value : PresetColumn::valuesOf (preset, c))
                addOnce (values, value);
        }
        else if (const auto first = PresetColumn::firstValueOf (preset, c); first.isNotEmpty())
        {
            addOnce (values, first);
        }
    }
}
