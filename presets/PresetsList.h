#pragma once

#include "core/plugin/PluginPresetManager.h"
#include "presets/OnePreset.h"
#include "presets/PresetAttributeWriter.h"
#include "presets/PresetFilter.h"
#include "presets/PresetSortKey.h"
#include "presets/PresetsListInternal.h"

#include <functional>

// The sound-preset library of one instance. A background scan reads the
// header of every preset file below the presets root; its result is adopted
// on the message thread, filtered by the six metadata columns and the search
// text, and sorted. The library follows the preset manager, so a loaded or
// saved preset becomes the current entry. Its own change message says that
// the columns' offered values were recomputed.
//
// The recursive lock guards the adopted scan, the current entry and the
// filtered list; readers of entries hold it. Entries are shared: a listener
// that keeps an entry keeps it alive, so a rescan never leaves it dangling.
class PresetsList : public juce::ChangeListener,
                    public juce::ChangeBroadcaster,
                    public PluginPresetManager::Listener,
                    private juce::AsyncUpdater
{
public:
    // Everything that follows the library. Walks go from the last registered
    // listener to the first.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The filtered list was rebuilt.
        virtual void presetsListChanged (PresetsList& list) = 0;
        // The filtered list's order changed.
        virtual void presetsListSorted (PresetsList& list) = 0;
        // The current entry was set, possibly to none.
        virtual void currentPresetChanged (PresetsList& list, const OnePreset::Ptr& preset) = 0;
        // After currentPresetChanged, when the entry was chosen in the library
        // (a list, a step) rather than followed from the preset manager or found
        // again by a scan: the one listener that loads presets loads it here,
        // so that nothing the library only follows is loaded over the sound.
        // Called without the library's lock.
        virtual void presetChosen (PresetsList&, const OnePreset::Ptr&) {}
        // A value was added to or removed from a column.
        virtual void columnValuesChanged (PresetsList&, const juce::String& /*columnName*/) {}
    };

    // Starts the first scan, with the initial preset file as the current one.
    PresetsList (const juce::File& presetsRoot, const juce::String& extension, const juce::File& initialPresetFile);
    ~PresetsList() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // Starts a new scan; a running one is stopped and never adopted. An empty
    // file keeps the current entry's file as the one to find again.
    void rescan (const juce::File& currentFile);
    // The preset manager's announcement: the entry of that file becomes
    // current, or a scan starts when the library does not know the file.
    // From a thread that does not hold the message-manager lock (a host
    // restoring a state) the entry becomes current at once, and the rest is
    // done on the message thread.
    void presetFileChanged (const juce::File& file);

    void setCurrentPreset (const OnePreset::Ptr& preset);
    // The previous (-1) or next (+1) entry of the filtered list, wrapping.
    void stepCurrentPreset (int delta);
    OnePreset::Ptr getCurrentPreset() const;
    bool hasOldPresets() const;

    const juce::CriticalSection& getLock() const { return lock; }
    // Read under the lock; empty before the first adoption.
    const juce::Array<OnePreset*>& getFilteredPresets() const;
    const juce::ReferenceCountedArray<OnePreset>& getAllPresets() const;
    PresetFilter& getFilter() { return filter; }
    const juce::File& getPresetsRoot() const { return presetsRoot; }
    const juce::String& getExtension() const { return extension; }

    // Counts the adoptions: a menu built from getAllPresets() remembers it,
    // and its answer maps back to an entry only while the list is unchanged.
    int getGeneration() const;
    // Entry `index` of getAllPresets(), or none when the list was rebuilt
    // since `generation` or the index lies outside it.
    OnePreset::Ptr getPresetOfGeneration (int generation, int index) const;

    // Rebuilds the filtered list, in the last sort's order, and each
    // column's excluded entries.
    void applyFilter();
    // Sorts the filtered list (a PresetSortKey column) and keeps that order
    // through later filters and scans, so stepping follows it too; tells the
    // listeners only when the order changed.
    void sortPresets (int columnId, bool forwards);
    juce::StringArray getOfferedValues (const juce::String& columnName) const;
    juce::StringArray getAllValues (const juce::String& columnName) const;
    // Adds a value to a column's values; no entry changes.
    void addValueToColumn (const juce::String& columnName, const juce::String& value);
    // Removes a value from the column and from every entry that has it; the
    // entries change at once, their files are rewritten on the library's
    // writer thread. An entry for which keepsFile is true
    // is left as its file is, value included, and the column keeps listing
    // the value while such an entry holds it. Returns how many entries kept it.
    int removeValueFromColumn (const juce::String& columnName, const juce::String& value,
                               const std::function<bool (const OnePreset&)>& keepsFile = {});

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void presetChanged (PluginPresetManager*, const juce::File& location) override { presetFileChanged (location); }
    void hasBeenModifiedChanged (PluginPresetManager*, bool) override {}

private:
    void handleAsyncUpdate() override;
    void followPresetFile (const juce::File& file);
    void adopt (PresetsListInternal* scan);
    void filterChanged();
    void recomputeOfferedValues();
    void sortFiltered();
    void callListeners (const std::function<void (Listener&)>& call);
    void announceCurrentPreset();
    OnePreset::Ptr findEntry (const juce::File& file) const;
    juce::StringArray columnList (const juce::String& columnName, juce::StringArray PresetColumn::*list) const;

    const juce::File presetsRoot;
    const juce::String extension;
    juce::CriticalSection lock;
    juce::Array<Listener*> listeners;
    juce::File currentFile;                       // the file last named current, to find again
    OnePreset::Ptr currentPreset;                 // an entry of the adopted scan
    PresetsListInternal::Ptr pendingScan;
    PresetsListInternal::Ptr scanResult;
    PresetFilter filter;
    PresetSortKey sortKey { PresetSortKey::none, 1 }; // the scan's order until a sort
    int generation = 0;
    juce::File announcedFile; // from another thread, for the message thread
    PresetAttributeWriter writer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsList)
};
