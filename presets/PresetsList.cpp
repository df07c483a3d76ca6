/*
 * Keeps the preset library: the adopted scan, its filtered and sorted view, and the current entry.
 * rescan starts a background scan whose change message leads to adopt, which swaps the result in,
 * finds the current file again and rebuilds the view. Filter changes rebuild the view without a
 * new scan. The lock guards this shared state and can be taken again by the thread that holds it,
 * which the nested calls need.
 */
#include "presets/PresetsList.h"

#include "presets/PresetColumn.h"
#include "presets/PresetSortKey.h"

PresetsList::PresetsList (const juce::File& root, const juce::String& extensionToUse, const juce::File& initialPresetFile)
    : presetsRoot (root),
      extension (extensionToUse)
{
    filter.addChangeListener (this);
    // Only starts the scan: until its result is adopted the lists are empty and there is no
    // current entry.
    rescan (initialPresetFile);
}

PresetsList::~PresetsList()
{
    // Comes first, so that no queued handleAsyncUpdate can reach a destroyed object.
    cancelPendingUpdate();
    filter.removeChangeListener (this);
    const juce::ScopedLock sl (lock);
    pendingScan = nullptr;
    scanResult = nullptr;
}

void PresetsList::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.addIfNotAlreadyThere (listener);
}

void PresetsList::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.removeFirstMatchingValue (listener);
}

// From the last listener to the first; a listener may remove listeners.
void PresetsList::callListeners (const std::function<void (Listener&)>& call)
{
    // The index is clamped after each call. With three listeners, if the call at index 2 removes
    // two of them, the next index is min (2, 1) - 1 = 0, still inside the array.
    for (int i = listeners.size() - 1; i >= 0; i = juce::jmin (i, listeners.size()) - 1)
        call (*listeners.getUnchecked (i));
}

//==============================================================================
void PresetsList::rescan (const juce::File& file)
{
    const juce::ScopedLock sl (lock);

    // An empty file means "stay on the current entry"; its path is kept because the entry object
    // itself belongs to the old scan.
    currentFile = file.getFullPathName().isEmpty() && currentPreset != nullptr ? currentPreset->file : file;

    PresetsListInternal::Ptr scan (new PresetsListInternal (presetsRoot, extension));
    // Registered before the thread starts, so that the message of a very short scan is not missed.
    scan->addChangeListener (this);
    scan->startThread();

    if (pendingScan != nullptr)
        pendingScan->signalThreadShouldExit();

    pendingScan = scan; // the older scan stops with its last reference
}

void PresetsList::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &filter)
        filterChanged();
    else if (pendingScan != nullptr && source == pendingScan.get())
        adopt (pendingScan.get());
}

void PresetsList::adopt (PresetsListInternal* scan)
{
    {
        const juce::ScopedLock sl (lock);
        // Stored before pendingScan lets go of it, so the scan is referenced throughout the swap.
        scanResult = scan;
        pendingScan = nullptr;
        // Makes indices handed out for the previous scan invalid; see getPresetOfGeneration.
        ++generation;
        // The new scan has its own entry objects, so the current one is looked up again by path.
        // It becomes null when the file is gone.
        currentPreset = findEntry (currentFile);
        applyFilter();
        recomputeOfferedValues(); // the filter stays in force over the new entries
    }

    const auto current = getCurrentPreset();
    callListeners ([this, &current] (Listener& l) { l.currentPresetChanged (*this, current); });
    callListeners ([this] (Listener& l) { l.presetsListChanged (*this); });
    sendChangeMessage();
}

// Compares the full paths as strings, letter case included. It takes no lock itself; its callers
// hold it.
OnePreset::Ptr PresetsList::findEntry (const juce::File& file) const
{
    if (scanResult == nullptr || file.getFullPathName().isEmpty())
        return {};

    for (auto* preset : scanResult->presets)
        if (preset->file.getFullPathName() == file.getFullPathName())
            return preset;

    return {};
}

void PresetsList::presetFileChanged (const juce::File& file)
{
    if (juce::MessageManager::existsAndIsLockedByCurrentThread())
    {
        followPresetFile (file);
        return;
    }

    // The entry is taken at once, so that the program a host is told of
    // right after its restore is the restored sound's; the listeners hear
    // of it, and a file the library lacks is looked for, on the message thread.
    const juce::ScopedLock sl (lock);

    if (scanResult == nullptr)
    {
        // No entries to search yet: the path is remembered and adopt looks it up when the first
        // scan arrives.
        currentFile = file.existsAsFile() ? file : juce::File();
    }
    else
    {
        currentPreset = findEntry (file);
        currentFile = currentPreset != nullptr ? currentPreset->file : file;
    }

    // Several calls before the message thread runs share one update, and the last file wins.
    announcedFile = file;
    triggerAsyncUpdate();
}

void PresetsList::handleAsyncUpdate()
{
    juce::File file;
    {
        // Only the copy needs the lock here; followPresetFile takes it again.
        const juce::ScopedLock sl (lock);
        file = announcedFile;
    }
    followPresetFile (file);
}

void PresetsList::followPresetFile (const juce::File& file)
{
    const juce::ScopedLock sl (lock);

    if (scanResult == nullptr)
    {
        currentFile = file.existsAsFile() ? file : juce::File();
        return;
    }

    if (auto entry = findEntry (file))
    {
        // Also what a scan still running looks for, so it does not bring back
        // a file chosen before this one.
        currentFile = entry->file;
        currentPreset = entry;
        announceCurrentPreset();
    }
    else
    {
        // The file may have been added since the last scan. rescan remembers it, and adopt
        // announces the entry, or null when it is still not found.
        rescan (file);
    }
}

void PresetsList::setCurrentPreset (const OnePreset::Ptr& preset)
{
    {
        const juce::ScopedLock sl (lock);

        // Choosing the current entry again tells no listener, so it starts no second load.
        if (preset == currentPreset)
            return;

        currentPreset = preset;
        currentFile = preset != nullptr ? preset->file : juce::File();
        announceCurrentPreset();
    }

    // Outside the lock: the load this starts takes the preset manager's load
    // lock, which a host's restore holds while it tells the library.
    callListeners ([this, &preset] (Listener& l) { l.presetChosen (*this, preset); });
}

void PresetsList::announceCurrentPreset()
{
    // A local reference keeps the entry alive and the same for every listener, even if one of them
    // changes currentPreset.
    const auto current = currentPreset;
    callListeners ([this, &current] (Listener& l) { l.currentPresetChanged (*this, current); });
}

void PresetsList::stepCurrentPreset (int delta)
{
    OnePreset::Ptr next;

    {
        const juce::ScopedLock sl (lock);

        if (scanResult == nullptr || scanResult->filteredPresets.isEmpty())
            return;

        const auto& filtered = scanResult->filteredPresets;
        const auto n = filtered.size();
        const auto position = filtered.indexOf (currentPreset.get());
        // Wraps at both ends, as % keeps the sign of a negative number: with five entries,
        // position 0 and delta -1, -1 % 5 + 5 gives 4, the last one. A current entry hidden by the
        // filter has position -1, so a step of +1 lands on the first.
        next = filtered[((position + delta) % n + n) % n];
    }

    // Called after the lock is released, because setCurrentPreset must reach presetChosen without
    // holding it.
    setCurrentPreset (next);
}

OnePreset::Ptr PresetsList::getCurrentPreset() const
{
    const juce::ScopedLock sl (lock);
    return currentPreset;
}

bool PresetsList::hasOldPresets() const
{
    const juce::ScopedLock sl (lock);
    return scanResult != nullptr && scanResult->hasOldPresets;
}

// The reference points into the adopted scan, so it must not be kept across a rescan or a filter
// change. Before the first scan it is a shared empty list.
const juce::Array<OnePreset*>& PresetsList::getFilteredPresets() const
{
    static const juce::Array<OnePreset*> none;
    return scanResult != nullptr ? scanResult->filteredPresets : none;
}

const juce::ReferenceCountedArray<OnePreset>& PresetsList::getAllPresets() const
{
    static const juce::ReferenceCountedArray<OnePreset> none;
    return scanResult != nullptr ? scanResult->presets : none;
}

int PresetsList::getGeneration() const
{
    const juce::ScopedLock sl (lock);
    return generation;
}

OnePreset::Ptr PresetsList::getPresetOfGeneration (int menuGeneration, int index) const
{
    const juce::ScopedLock sl (lock);

    // After another scan was adopted the same index may mean a different preset, so an outdated
    // menu gets null. An index out of range gives null too.
    if (menuGeneration != generation)
        return {};

    return getAllPresets()[index];
}

//==============================================================================
void PresetsList::applyFilter()
{
    const juce::ScopedLock sl (lock);

    if (scanResult == nullptr)
        return;

    scanResult->filteredPresets.clearQuick();
    for (auto& column : scanResult->columns)
        column.excludedPresets.clearQuick();

    for (auto* preset : scanResult->presets)
    {
        auto passes = filter.passesSearch (*preset);

        // The loop does not stop at the first rejection: each column needs its own complete list
        // of excluded entries.
        for (int c = 0; c < PresetColumn::count; ++c)
        {
            if (! filter.passesColumn (*preset, c))
            {
                scanResult->columns[(size_t) c].excludedPresets.add (preset);
                passes = false;
            }
        }

        if (passes)
            scanResult->filteredPresets.add (preset);
    }

    // The list was refilled in scan order, so the chosen sort is applied before listeners see it.
    sortFiltered();
    callListeners ([this] (Listener& l) { l.presetsListChanged (*this); });
}

void PresetsList::filterChanged()
{
    applyFilter();

    {
        const juce::ScopedLock sl (lock);

        if (scanResult == nullptr)
            return;

        recomputeOfferedValues();
    }

    sendChangeMessage();
}

// A column offers the values of the entries that pass every other column.
void PresetsList::recomputeOfferedValues()
{
    auto& columns = scanResult->columns;

    for (auto& column : columns)
        column.offeredValues.clearQuick();

    for (auto* preset : scanResult->presets)
    {
        // One bit for each column that rejects the entry. If only genres (index 3) does, the mask
        // is 8: clearing bit 3 leaves 0, so the entry adds its genres, while for the other columns
        // 8 remains and it adds nothing. An entry with mask 0 adds to all columns. The search text
        // plays no part.
        unsigned failedColumns = 0;
        for (int c = 0; c < PresetColumn::count; ++c)
            failedColumns |= filter.passesColumn (*preset, c) ? 0u : 1u << c;

        for (int c = 0; c < PresetColumn::count; ++c)
            if ((failedColumns & ~(1u << c)) == 0)
                for (const auto& value : PresetColumn::valuesOf (*preset, c))
                    columns[(size_t) c].offeredValues.addIfNotAlreadyThere (value);
    }
}

void PresetsList::sortPresets (int columnId, bool forwards)
{
    const juce::ScopedLock sl (lock);

    if (columnId == PresetSortKey::none)
        return;

    // Kept even before the first scan, since applyFilter sorts by it later.
    sortKey = { columnId, forwards ? 1 : -1 };

    if (scanResult == nullptr)
        return;

    // A copy of the old order, so that listeners hear only of a sort that moved something.
    const auto before = scanResult->filteredPresets;
    sortFiltered();

    if (scanResult->filteredPresets != before)
        callListeners ([this] (Listener& l) { l.presetsListSorted (*this); });
}

// Under the lock, with a scan adopted.
void PresetsList::sortFiltered()
{
    if (sortKey.columnId == PresetSortKey::none)
        return;

    auto& filtered = scanResult->filteredPresets;
    // Stable, so entries that compare equal keep their relative order.
    std::stable_sort (filtered.begin(), filtered.end(), [this] (const OnePreset* a, const OnePreset* b)
                      { return sortKey.compare (*a, *b) < 0; });
}

juce::StringArray PresetsList::getOfferedValues (const juce::String& columnName) const
{
    return columnList (columnName, &PresetColumn::offeredValues);
}

juce::StringArray PresetsList::getAllValues (const juce::String& columnName) const
{
    return columnList (columnName, &PresetColumn::allValues);
}

juce::StringArray PresetsList::columnList (const juce::String& columnName, juce::StringArray PresetColumn::*list) const
{
    const juce::ScopedLock sl (lock);
    const auto c = PresetColumn::indexOf (columnName);
    // The member pointer selects which list of the column is copied, while the lock is held. An
    // unknown name or no adopted scan gives an empty list.
    return scanResult != nullptr && c >= 0 ? scanResult->columns[(size_t) c].*list : juce::StringArray();
}

void PresetsList::addValueToColumn (const juce::String& columnName, const juce::String& value)
{
    const juce::ScopedLock sl (lock);

    if (scanResult == nullptr)
        return;

    // Extends the column's list of known values only; no entry or file gets the value.
    if (const auto c = PresetColumn::indexOf (columnName); c >= 0)
        scanResult->columns[(size_t) c].allValues.addIfNotAlreadyThere (value);

    callListeners ([this, &columnName] (Listener& l) { l.columnValuesChanged (*this, columnName); });
}

int PresetsList::removeValueFromColumn (const juce::String& columnName, const juce::String& value,
                                        const std::function<bool (const OnePreset&)>& keepsFile)
{
    const juce::ScopedLock sl (lock);

    if (scanResult == nullptr)
        return 0;

    int kept = 0;

    if (const auto c = PresetColumn::indexOf (columnName); c >= 0)
    {
        // Header attributes are the column names with a small first letter: "UserTags" becomes
        // "userTags".
        const auto attribute = columnName.substring (0, 1).toLowerCase() + columnName.substring (1);

        for (auto* preset : scanResult->presets)
        {
            auto& values = PresetColumn::valuesOf (*preset, c);

            if (values.contains (value))
            {
                // The callback can exempt an entry, which then keeps the value both in memory and
                // on disk.
                if (keepsFile != nullptr && keepsFile (*preset))
                    ++kept;
                else
                {
                    values.removeString (value);
                    // The entry changes at once, its file later on the writer's thread.
                    writer.removeListValue (preset->file, attribute, value);
                }
            }

            // Sent for every entry of the scan, including those that never had the value.
            preset->sendChangeMessage();
        }

        // The value stays known while an exempted entry still carries it: with three holders and
        // one exempted, two are changed, the list keeps the value and 1 is returned.
        if (kept == 0)
            scanResult->columns[(size_t) c].allValues.removeString (value);
    }

    callListeners ([this, &columnName] (Listener& l) { l.columnValuesChanged (*this, columnName); });
    return kept;
}
