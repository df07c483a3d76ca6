/*
 * Translates between the rows of the zone table and the zones of a slot, and carries out the
 * table's edits, selection, sorting and deleting. Calls by row go through findZoneOfRow, which
 * reads the slot's display order; sorting rewrites that order only, while deleting also moves
 * samples and parameter records. Edits store into the zone parameters and mostly ask for an
 * asynchronous update, so that a burst of them ends in one zonesChanged. A table installed on
 * another thread only sets a flag and asks for the same update, which then clears the note counts
 * on the message thread.
 */
#include "samples/mapping/PyxMultisamplerDataSource.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "samples/patches/PatchZoneLayouts.h"

#include <algorithm>
#include <utility>

namespace
{
using Field = PluginParameter* (*) (SamplerZoneParameters&);

// The names under which an edit reaches every selected zone, and the zone
// parameter each stands for.
const std::pair<const char*, Field> namedZoneParameters[] {
    { "startParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.start; } },
    { "loopStartParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.loopStart; } },
    { "endParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.end; } },
    { "gainParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.MSGain; } },
    { "octaveParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.MSoctave; } },
    { "semiParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.MSsemi; } },
    { "oneShotParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.onShot; } },
    { "noteOffParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.noteOff; } },
    { "widthParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.MSwidth; } },
    { "fineParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.MSfine; } },
    { "velTrackParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.velocity; } },
    { "keyTrackParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.keyTrack; } },
    { "loopParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.loop; } },
    { "reverseParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.reverse; } },
    { "retrigParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.retrig; } },
    { "MSpanParam", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.mixer.MSpan; } },
    { "highKey", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.highKey; } },
    { "lowKey", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.lowKey; } },
    { "highVel", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.highVel; } },
    { "lowVel", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.lowVel; } },
    { "rootKey", [] (SamplerZoneParameters& z) -> PluginParameter* { return z.rootKey; } },
};

// The zone parameters that the slot's own set takes over from zone 1 when
// zone 0 is deleted, after the mixer channel.
const Field takenOverFromSecondZone[] {
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.hiPass; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.start; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.end; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.loopStart; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.xFade; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.reverse; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.loop; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.highKey; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.lowKey; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.rootKey; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.highVel; },
    [] (SamplerZoneParameters& z) -> PluginParameter* { return z.lowVel; },
};

// The cast drops the fraction, so 60.7 reads as 60; a missing parameter reads as 0.
int truncated (const PluginParameter* parameter)
{
    return parameter != nullptr ? (int) parameter->getValue() : 0;
}
} // namespace

PyxMultisamplerDataSource::PyxMultisamplerDataSource (PyxMultiSamplerOscData& slotToShow, MultiSamplePatchData& zoneParameters)
    : slot (slotToShow), parameters (zoneParameters)
{
}

PyxMultisamplerDataSource::~PyxMultisamplerDataSource()
{
    // An update still pending must not call handleAsyncUpdate on an object that is being
    // destroyed.
    cancelPendingUpdate();
}

void PyxMultisamplerDataSource::addListener (Listener* listener)
{
    // A listener added twice is held once, so it hears each change once and a single
    // removeListener is enough.
    listeners.addIfNotAlreadyThere (listener);
}

void PyxMultisamplerDataSource::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

template <typename Call>
void PyxMultisamplerDataSource::callListeners (Call&& call)
{
    // Goes from the last listener to the first, so that a listener may remove itself or others
    // during its call.
    for (int i = listeners.size(); --i >= 0;)
    {
        call (*listeners.getUnchecked (i));
        // Brings the index back inside a list that shrank. If the call at index 4 of five
        // listeners removes three, i becomes 2 and the next round calls index 1.
        i = juce::jmin (i, listeners.size());
    }
}

void PyxMultisamplerDataSource::notifyZonesChanged()
{
    callListeners ([] (Listener& l) { l.zonesChanged(); });
}

void PyxMultisamplerDataSource::notifySelectedZoneChanged()
{
    callListeners ([this] (Listener& l) { l.selectedZoneChanged (*this, currentRow); });
}

void PyxMultisamplerDataSource::handleAsyncUpdate()
{
    // The counts are cleared first, so the views that redraw on zonesChanged already read the new
    // ones.
    resetCountsOfChangedZones();
    notifyZonesChanged();
}

void PyxMultisamplerDataSource::resetCountsOfChangedZones()
{
    // The flags are kept by zone and the counts by row, so each row looks up its zone's flag.
    // exchange reads and clears the flag in one step, so a table that arrives from another thread
    // right after it sets the flag anew.
    for (int row = 0; row < maxCountedZones; ++row)
        if (const auto zone = findZoneOfRow (row); zone >= 0 && zone < maxCountedZones && zoneTableChanged[(size_t) zone].exchange (false))
            activeNoteCounts[(size_t) row].store (0);

    for (auto& changed : zoneTableChanged)
        changed.store (false); // zones no row shows
}

//==============================================================================
int PyxMultisamplerDataSource::getNumRows() const
{
    return slot.getNumLoadedZones();
}

int PyxMultisamplerDataSource::getNumZones() const
{
    return juce::jmax (1, slot.zones.size());
}

std::vector<int> PyxMultisamplerDataSource::getLoadedRows() const
{
    std::vector<int> rows;

    // lastRow is itself a row, hence the <=. The result can have gaps: if row 1 shows a zone
    // without a sample, it reads 0, 2, 3. Callers must therefore use the row numbers in it and not
    // count from 0 themselves.
    for (int row = 0; row <= slot.lastRow && row < PyxMultiSamplerOscData::maxZones; ++row)
        if (const auto zone = findZoneOfRow (row); zone >= 0 && slot.isZoneLoaded (zone))
            rows.push_back (row);

    return rows;
}

int PyxMultisamplerDataSource::findZoneOfRow (int row) const
{
    // Checked before the display order is read, since callers pass rows from a selection that may
    // be older than the last delete.
    if (row < 0 || row > slot.lastRow || row >= PyxMultiSamplerOscData::maxZones)
        return -1;

    const auto zone = slot.order[(size_t) row];
    // An entry that points at no existing zone counts as no zone, just like a row out of range.
    return juce::isPositiveAndBelow (zone, slot.zones.size()) ? zone : -1;
}

SamplerZoneParameters& PyxMultisamplerDataSource::getRowZoneParameters (int row) const
{
    // A row without a zone falls back on zone 0 here. findRowParameter returns null for such a row
    // instead, so the single-row setters leave zone 0 alone.
    return parameters.getZoneParameters (juce::jmax (0, findZoneOfRow (row)));
}

juce::String PyxMultisamplerDataSource::getZoneFileName (int zone) const
{
    const auto* data = slot.findZone (zone);
    const auto table = data != nullptr ? data->getTable() : PyxSamplerTable::Ptr();
    // A zone that is not found and a zone without a table both give "Not Set".
    return table != nullptr ? table->getLoadedFile().getFileNameWithoutExtension() : juce::String ("Not Set");
}

juce::String PyxMultisamplerDataSource::getZoneSampleName (int row) const
{
    return getZoneFileName (juce::jmax (0, findZoneOfRow (row)));
}

IntParameter* PyxMultisamplerDataSource::findRowParameter (int row, KeyField field) const
{
    const auto zone = findZoneOfRow (row);
    // The field is a pointer to member, so one lookup serves the low, high and root keys and both
    // velocities.
    return zone >= 0 ? parameters.getZoneParameters (zone).*field : nullptr;
}

int PyxMultisamplerDataSource::getRowNumber (int row, KeyField field) const
{
    return truncated (findRowParameter (row, field));
}

int PyxMultisamplerDataSource::getZoneLowKey (int row) const { return getRowNumber (row, &SamplerZoneParameters::lowKey); }
int PyxMultisamplerDataSource::getZoneHighKey (int row) const { return getRowNumber (row, &SamplerZoneParameters::highKey); }
int PyxMultisamplerDataSource::getZoneRootKey (int row) const { return getRowNumber (row, &SamplerZoneParameters::rootKey); }
int PyxMultisamplerDataSource::getZoneLowVelocity (int row) const { return getRowNumber (row, &SamplerZoneParameters::lowVel); }
int PyxMultisamplerDataSource::getZoneHighVelocity (int row) const { return getRowNumber (row, &SamplerZoneParameters::highVel); }

//==============================================================================
void PyxMultisamplerDataSource::setRowNumber (int row, KeyField field, int value, const char* name, bool limitToKeys)
{
    auto* parameter = findRowParameter (row, field);

    // A row without a zone ends here, and so does a value the row already shows, without any
    // update.
    if (parameter == nullptr || truncated (parameter) == value)
        return;

    // Only the low and high keys are limited, 15 becoming 21 and 120 becoming 108; velocities pass
    // through unchanged.
    if (limitToKeys)
        value = juce::jlimit (zonelayout::lowestKey, zonelayout::highestKey, value);

    // The row's own zone gets the value whether or not the row is selected; the step below adds
    // the selected zones.
    parameter->storeNormalisedValue ((float) value);

    // The views show the edit later, whichever zones it reached.
    if (selectedRowList.size() >= 2)
        setSelectedZonesParameter (name, (float) value, 0.0f);

    // Requests made before the message loop runs again merge into one, so setting the keys of 40
    // rows costs the views one update. Only with several rows selected and applyToSelection
    // cleared does each edit also notify at once.
    triggerAsyncUpdate();
}

// The name must match an entry of namedZoneParameters. With a name that is not there the selected
// zones would silently keep their old values.
void PyxMultisamplerDataSource::setZoneLowKey (int row, int key) { setRowNumber (row, &SamplerZoneParameters::lowKey, key, "lowKey", true); }
void PyxMultisamplerDataSource::setZoneHighKey (int row, int key) { setRowNumber (row, &SamplerZoneParameters::highKey, key, "highKey", true); }
void PyxMultisamplerDataSource::setZoneLowVelocity (int row, int velocity) { setRowNumber (row, &SamplerZoneParameters::lowVel, velocity, "lowVel", false); }
void PyxMultisamplerDataSource::setZoneHighVelocity (int row, int velocity) { setRowNumber (row, &SamplerZoneParameters::highVel, velocity, "highVel", false); }

void PyxMultisamplerDataSource::setZoneRootKey (int row, int key)
{
    auto* parameter = findRowParameter (row, &SamplerZoneParameters::rootKey);

    if (parameter == nullptr)
        return;

    // The step is measured from the whole number the row shows, before anything is stored.
    const auto current = truncated (parameter);

    if (current == key)
        return;

    const auto several = selectedRowList.size() >= 2;

    if (several && applyToSelection)
    {
        // The step goes in as current minus key and is subtracted from each zone. Moving this row
        // from 60 to 64 gives -4, so a selected zone at 48 goes to 52, and the zones keep their
        // distances. This row moves along as one of the selected rows.
        setSelectedZonesParameter ("rootKey", (float) key, (float) (current - key));
        triggerAsyncUpdate();
        return;
    }

    // One row only. Unlike the low and high keys, the root key is stored as given, without a
    // limit.
    parameter->storeNormalisedValue ((float) key);

    // With several rows selected but applyToSelection cleared, the listeners hear of the change at
    // once, as setSelectedZonesParameter does it for the other keys.
    if (several)
        notifyZonesChanged();
    else
        triggerAsyncUpdate();
}

PluginParameter* PyxMultisamplerDataSource::findNamedZoneParameter (SamplerZoneParameters& zone, const juce::String& name)
{
    // A plain walk through the table; the name must match exactly, upper and lower case included.
    for (const auto& [entry, field] : namedZoneParameters)
        if (name == entry)
            return field (zone);

    return nullptr;
}

void PyxMultisamplerDataSource::setSelectedZonesParameter (const juce::String& name, float value, float delta)
{
    if (! applyToSelection)
    {
        notifyZonesChanged();
        return;
    }

    // For root keys value is ignored and delta counts; for every other name it is the other way
    // round.
    const auto shiftsRootKeys = name == "rootKey";

    for (const auto row : selectedRowList)
    {
        auto* parameter = findNamedZoneParameter (getRowZoneParameters (row), name);

        if (parameter == nullptr)
            continue;

        // A shifted root key stays on the MIDI keyboard.
        parameter->setValue (shiftsRootKeys ? juce::jlimit (0.0f, 127.0f, parameter->getValue() - delta) : value);
    }
}

//==============================================================================
int PyxMultisamplerDataSource::clampRow (int count, int row)
{
    // A count of 0 is treated as one row. Row 7 of 5 becomes 4; a negative row is returned as it
    // is.
    const auto rows = juce::jmax (1, count);
    return row < rows ? row : rows - 1;
}

void PyxMultisamplerDataSource::setCurrentRow (int row)
{
    if (row == currentRow)
        return;

    // Stored before the call, so a listener that asks for the current row gets the new one.
    currentRow = row;
    notifySelectedZoneChanged();
}

void PyxMultisamplerDataSource::setSelectedRows (const juce::SparseSet<int>& rows)
{
    // The set and the list always describe the same rows, the list in ascending order. Both are
    // complete before setCurrentRow tells the listeners.
    selectedRowSet = rows;
    const auto previous = std::exchange (selectedRowList, {});

    for (int i = 0; i < rows.size(); ++i)
        selectedRowList.push_back (rows[i]);

    // Kept rows come first and added rows last, so that the row just added becomes the current
    // one. With 2 and 5 selected before and 3 added, working is 2, 5, 3 and row 3 becomes current,
    // although the list reads 2, 3, 5. If 5 is then dropped, 2 and 3 remain and 3 stays current.
    auto working = previous;

    for (const auto row : selectedRowList)
        if (std::find (previous.begin(), previous.end(), row) == previous.end())
            working.push_back (row);

    working.erase (std::remove_if (working.begin(), working.end(), [&rows] (int row) { return ! rows.contains (row); }),
                   working.end());

    // In the last branch working cannot be empty: each selected row was either kept from before or
    // added above.
    if (selectedRowList.empty())
        setCurrentRow (0);
    else if (selectedRowList.size() == 1)
        setCurrentRow (selectedRowList.front());
    else
        setCurrentRow (working.back());
}

//==============================================================================
int PyxMultisamplerDataSource::getSortValue (int zone, SortKey key) const
{
    auto& zoneParameters = parameters.getZoneParameters (zone);
    // Indexed by SortKey, so the entries must stand in the order of that enum. byName has no
    // number; the range check below keeps its null entry from being used and gives 0.
    const KeyField fields[] { nullptr, &SamplerZoneParameters::rootKey, &SamplerZoneParameters::lowKey,
                              &SamplerZoneParameters::highKey, &SamplerZoneParameters::lowVel, &SamplerZoneParameters::highVel };
    return key > byName && key <= byHighVelocity ? truncated (zoneParameters.*fields[key]) : 0;
}

void PyxMultisamplerDataSource::sortZones (SortKey key, bool descending, bool notify)
{
    // Without notify the selection keeps its row numbers, which may show other zones after the
    // sort, and no listener is called.
    if (notify)
        sortZones ({ this }, key, descending);
    else
        reorderRows (key, descending);
}

void PyxMultisamplerDataSource::sortZones (const std::vector<PyxMultisamplerDataSource*>& sources, SortKey key, bool descending)
{
    if (sources.empty())
        return;

    std::vector<HeldZones> held;

    // Every source must note its zones before the one reordering below, because afterwards its row
    // numbers no longer lead to them.
    for (const auto* source : sources)
    {
        jassert (&source->slot == &sources.front()->slot);
        held.push_back (source->holdSelectedZones());
    }

    sources.front()->reorderRows (key, descending);

    for (size_t i = 0; i < sources.size(); ++i)
        sources[i]->selectHeldZones (held[i]);
}

PyxMultisamplerDataSource::HeldZones PyxMultisamplerDataSource::holdSelectedZones() const
{
    HeldZones held { findZoneOfRow (currentRow), {} };

    // A selected row without a zone is held as -1, which matches no row later and so drops out of
    // the selection.
    for (const auto row : selectedRowList)
        held.selected.push_back (findZoneOfRow (row));

    return held;
}

void PyxMultisamplerDataSource::reorderRows (SortKey key, bool descending)
{
    // Only the loaded rows trade zones; rows between them stay put. If rows 0, 2 and 3 show zones
    // 4, 1 and 2, and the sort gives 1, 4, 2, then row 0 shows zone 1, row 2 zone 4 and row 3 zone
    // 2, and row 1 is untouched.
    const auto rows = getLoadedRows();
    std::vector<int> zones;

    for (const auto row : rows)
        zones.push_back (slot.order[(size_t) row]);

    // Equal keys fall back on the zone index; names compare by code point.
    std::sort (zones.begin(), zones.end(), [&] (int a, int b)
    {
        if (key == byName)
        {
            const auto order = getZoneFileName (a).compare (getZoneFileName (b));
            return order != 0 ? order < 0 : a < b;
        }

        const auto va = getSortValue (a, key), vb = getSortValue (b, key);
        // std::sort does not keep equal elements in order, so the index makes the result the same
        // each time.
        return va != vb ? va < vb : a < b;
    });

    // Reversing the whole list turns ties round too: zones 1 and 3 with equal keys come out as 3,
    // 1.
    if (descending)
        std::reverse (zones.begin(), zones.end());

    for (size_t i = 0; i < rows.size(); ++i)
        slot.order[(size_t) rows[i]] = zones[i];
}

// The selection follows its zones to their new rows.
void PyxMultisamplerDataSource::selectHeldZones (const HeldZones& held)
{
    const auto rows = getLoadedRows();
    const auto rowOfZone = [this, &rows] (int zone)
    {
        for (const auto row : rows)
            if (slot.order[(size_t) row] == zone)
                return row;

        return -1;
    };

    juce::SparseSet<int> moved;

    for (const auto zone : held.selected)
        if (const auto row = rowOfZone (zone); row >= 0)
            moved.addRange ({ row, row + 1 });

    // Set directly and not through setSelectedRows, which would choose a current row of its own
    // instead of following the held zone.
    selectedRowSet = moved;
    selectedRowList.clear();

    for (int i = 0; i < moved.size(); ++i)
        selectedRowList.push_back (moved[i]);

    const auto newCurrentRow = rowOfZone (held.current);
    // If the held zone has no loaded row any more, the old row number stays, limited to the slot's
    // zones. selectedZoneChanged goes out only when the number changes; zonesChanged follows in
    // any case.
    setCurrentRow (newCurrentRow >= 0 ? newCurrentRow : clampRow (getNumZones(), currentRow));
    notifyZonesChanged();
}

//==============================================================================
void PyxMultisamplerDataSource::shiftZonesDown (int zone, int numLoaded)
{
    // Counts on the loaded zones being 0 to numLoaded - 1. Deleting zone 2 of 5 copies 3 to 2 and
    // 4 to 3. Zone 4 is not emptied here; deleteZone announces it to the listeners as the one to
    // lose its sample.
    for (int i = zone; i <= numLoaded - 2; ++i)
    {
        if (moveZoneTable != nullptr)
        {
            moveZoneTable (i, i + 1);
            continue;
        }

        const auto* next = slot.findZone (i + 1);
        auto table = next != nullptr ? next->getTable() : PyxSamplerTable::Ptr();
        slot.setSamplerTable (i, table);
    }

    // The records change places under the lock that guards them.
    const juce::ScopedLock lock (parameters.zonesLock);
    auto& records = parameters.addedZones;

    // Zone i has its record at index i - 1, as zone 0 uses firstZone and has none in this list.
    // For zone 2 of 5 the swaps are 1 with 2, then 2 with 3, which carries the deleted zone's
    // record to the last place and moves the others down one.
    for (int i = juce::jmax (zone, 1); i <= numLoaded - 2 && i < (int) records.size(); ++i)
        std::swap (records[(size_t) i - 1], records[(size_t) i]);
}

void PyxMultisamplerDataSource::takeOverSecondZone()
{
    auto* second = parameters.findZoneRecord (1);

    if (second == nullptr)
        return;

    // Zone 0's parameters are the slot's own set and cannot trade places with a record, so the
    // values are copied over one by one.
    auto& own = parameters.firstZone;
    copyCommonOscillatorParameters (own.mixer, second->mixer);

    for (const auto field : takenOverFromSecondZone)
        if (auto* to = field (own); to != nullptr)
            if (const auto* from = field (*second))
                to->setValue (from->getValue());
}

void PyxMultisamplerDataSource::deleteZone (int row)
{
    const auto numLoaded = getNumRows();

    if (numLoaded < 2)
    {
        clearAllZones();
        return;
    }

    // A row without a zone deletes zone 0.
    const auto zone = juce::jmax (0, findZoneOfRow (row));
    const auto first = slot.order.begin();
    // The display order is kept aside, because the rows are sorted by zone index while the samples
    // move.
    const std::vector<int> orderBefore (first, first + numLoaded);
    const auto wasAscending = std::is_sorted (orderBefore.begin(), orderBefore.end());

    if (! wasAscending)
        std::sort (first, first + numLoaded);

    // Zone 1's values, read before its record moves away.
    if (zone == 0)
        takeOverSecondZone();

    shiftZonesDown (zone, numLoaded);

    // With the rows in ascending order the last loaded row shows the highest zone, the one left
    // over after the move.
    const auto lastZone = slot.order[(size_t) juce::jmax (0, getNumRows() - 1)];
    callListeners ([this, lastZone] (Listener& l) { l.zoneRemoved (*this, lastZone); });

    // An ascending order is still right with the last zone gone, so nothing has to be put back.
    if (wasAscending)
        return;

    // Closes the gap in the old order. Deleting zone 2 from 3, 0, 2, 1 leaves 3, 0, 1, and
    // lowering the indices above 2 gives 2, 0, 1, so each remaining sample keeps its place in the
    // table.
    auto compacted = orderBefore;
    compacted.erase (std::remove (compacted.begin(), compacted.end(), zone), compacted.end());

    for (auto& z : compacted)
        if (z > zone)
            --z;

    std::copy (compacted.begin(), compacted.end(), first);
    notifyZonesChanged();
}

void PyxMultisamplerDataSource::deleteSelectedZones()
{
    // Deleting a zone moves every later zone down one place, so the selected
    // zones go from the highest index down: the others keep their indices.
    std::vector<int> zones;

    // Collected as zones before anything is deleted, since each delete can change which row shows
    // which zone.
    for (const auto row : selectedRowList)
        if (const auto zone = findZoneOfRow (row); zone >= 0 && slot.isZoneLoaded (zone))
            zones.push_back (zone);

    std::sort (zones.begin(), zones.end(), std::greater<>());
    // unique removes only neighbours, so it relies on the sort just before it.
    zones.erase (std::unique (zones.begin(), zones.end()), zones.end());

    // The row is looked up again for every zone, as the delete before may have changed the order.
    for (const auto zone : zones)
        for (const auto row : getLoadedRows())
            if (slot.order[(size_t) row] == zone)
            {
                deleteZone (row);
                // The row list was made before this delete and no longer holds, so the walk must
                // end here.
                break;
            }
}

void PyxMultisamplerDataSource::clearAllZones()
{
    // The number of loaded zones is read once at the start, so it does not matter that it falls
    // while the zones are emptied. Here the table is taken out first and the listeners hear of it
    // afterwards.
    for (int zone = getNumRows(); --zone >= 0;)
    {
        PyxSamplerTable::Ptr none;
        slot.setSamplerTable (zone, none);
        callListeners ([this, zone] (Listener& l) { l.zoneRemoved (*this, zone); });
    }
}

//==============================================================================
void PyxMultisamplerDataSource::samplerTableChanged (PyxMultiSamplerOscData&, int zoneIndex, PyxSamplerTable::Ptr&)
{
    // May run on any thread, so it touches nothing but the atomic flag. The flag is set before the
    // update is requested, so that the update finds it. A zone from 256 on has no flag, but the
    // views are still updated.
    if (juce::isPositiveAndBelow (zoneIndex, maxCountedZones))
        zoneTableChanged[(size_t) zoneIndex].store (true);

    triggerAsyncUpdate();
}

int PyxMultisamplerDataSource::getActiveNoteCount (int row) const
{
    // Counts exist for the first 256 rows only; later rows read as 0.
    return juce::isPositiveAndBelow (row, maxCountedZones) ? activeNoteCounts[(size_t) row].load() : 0;
}
