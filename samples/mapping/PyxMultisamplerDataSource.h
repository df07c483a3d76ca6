#pragma once

#include "core/parameters/sections/SamplerOscParameters.h"
#include "samples/zones/PyxMultiSamplerOscData.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

class PluginParameter;

// The zone rows of one sampler slot as the multisample editor shows them:
// row r is zone order[r] of the slot. It owns no zone data: edits go to the
// zones' parameters, which the processor hands to the voices every block.
// What it adds is the table's point of view: the selected rows, the current
// row, the notes sounding in each zone, edits that fan out to every selected
// zone, sorting, deleting, and the listeners (zone table, key-range keyboard,
// pages) that hear of each change on the message thread.
//
// Message thread, except samplerTableChanged (any thread that installs a
// table).
class PyxMultisamplerDataSource : private juce::AsyncUpdater,
                                  public PyxMultiSamplerOscData::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The zones, their order or their values changed.
        virtual void zonesChanged() = 0;
        // The current row became row.
        virtual void selectedZoneChanged (PyxMultisamplerDataSource& source, int row) = 0;
        // Zone zoneIndex is to lose its sample: a page empties it in the synth.
        virtual void zoneRemoved (PyxMultisamplerDataSource& source, int zoneIndex) { juce::ignoreUnused (source, zoneIndex); }
    };

    PyxMultisamplerDataSource (PyxMultiSamplerOscData& slot, MultiSamplePatchData& parameters);
    ~PyxMultisamplerDataSource() override;

    enum SortKey { byName, byRootKey, byLowKey, byHighKey, byLowVelocity, byHighVelocity };
    static constexpr int maxCountedZones = 256;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    PyxMultiSamplerOscData& getSlot() const noexcept { return slot; }
    MultiSamplePatchData& getPatchData() const noexcept { return parameters; }

    // The number of rows whose zone plays a sample.
    int getNumRows() const;
    // Those rows, top first; rows of zones without a sample are left out.
    std::vector<int> getLoadedRows() const;
    // The number of zones the slot holds (at least one).
    int getNumZones() const;
    // The zone a row shows, or -1 for a row out of range.
    int getZoneOfRow (int row) const { return findZoneOfRow (row); }
    // The parameters of the zone a row shows (the slot's own for a row out
    // of range, as the slot's first zone plays with them).
    SamplerZoneParameters& getRowZoneParameters (int row) const;

    // A row's zone numbers, truncated to whole numbers.
    int getZoneLowKey (int row) const;
    int getZoneHighKey (int row) const;
    int getZoneRootKey (int row) const;
    int getZoneLowVelocity (int row) const;
    int getZoneHighVelocity (int row) const;

    // Low and high keys are held within 21..108, velocities are stored as
    // given. With several rows selected the value goes to every selected row
    // (through setSelectedZonesParameter). A value the row already holds
    // changes nothing; otherwise the listeners hear zonesChanged later.
    void setZoneLowKey (int row, int key);
    void setZoneHighKey (int row, int key);
    void setZoneLowVelocity (int row, int velocity);
    void setZoneHighVelocity (int row, int velocity);
    // With several rows selected and applyToSelection set, moves every
    // selected root key by the step from this row's root key to key, each
    // kept within 0..127; otherwise sets this row's root key.
    void setZoneRootKey (int row, int key);

    // The zone parameter a named edit stands for, or null for a name it does not know.
    static PluginParameter* findNamedZoneParameter (SamplerZoneParameters& zone, const juce::String& name);
    // Sets the named parameter ("startParam", "loopParam", "highKey", ...;
    // see the table in the source) of every selected zone through its value
    // setter, so its listeners hear real changes; "rootKey" gives each zone
    // its own root key minus delta. Without applyToSelection it stores
    // nothing and tells the listeners zonesChanged at once. An unknown name
    // changes nothing.
    void setSelectedZonesParameter (const juce::String& name, float value, float delta);

    // Reorders the rows that play a sample by the key, equal keys by zone
    // index; descending reverses the whole order. With notify the listeners
    // hear zonesChanged, then the current row is brought up to date.
    void sortZones (SortKey key, bool descending, bool notify = true);
    // The same sort, made once for every data source over one slot (each
    // multisample page has its own): each keeps its selected zones selected
    // at their new rows and tells its listeners.
    static void sortZones (const std::vector<PyxMultisamplerDataSource*>& sources, SortKey key, bool descending);

    // Removes the zone shown in row: the samples and parameter records of the
    // zones after it move down one place, the listeners hear zoneRemoved for
    // the last zone and the display order closes the gap. With fewer than two
    // loaded zones it clears them all.
    void deleteZone (int row);
    // Removes every selected zone, visiting each row once.
    void deleteSelectedZones();
    // Empties every loaded zone, last first.
    void clearAllZones();

    // row when it is below max (1, count), else max (1, count) - 1.
    static int clampRow (int count, int row);

    // The current row and the selection. A new selection makes the current
    // row 0 when it is empty, the row itself when it holds one row, and else
    // the last of the rows kept from before followed by the rows added.
    void setSelectedRows (const juce::SparseSet<int>& rows);
    const juce::SparseSet<int>& getSelectedRows() const noexcept { return selectedRowSet; }
    const std::vector<int>& getSelectedRowList() const noexcept { return selectedRowList; }
    int getCurrentRow() const noexcept { return currentRow; }
    // The current row limited to the slot's zones.
    int getCurrentRowInRange() const { return clampRow (getNumZones(), currentRow); }

    // The file name, without folder and extension, of the row's sample (a row
    // out of range shows the first zone); "Not Set" without a sample.
    juce::String getZoneSampleName (int row) const;

    // Tells every listener zonesChanged now.
    void notifyZonesChanged();
    // Tells every listener zonesChanged on the message thread, several
    // requests in one call.
    void requestZonesChangedUpdate() { triggerAsyncUpdate(); }
    // Tells every listener selectedZoneChanged with the current row again.
    void notifySelectedZoneChanged();

    // How many held notes sound in a row's zone; 0 for a row out of range.
    int getActiveNoteCount (int row) const;

    // Moves zone sourceZone's sample to zone zone for deleteZone. The owner
    // of the synth sets it so that the synth's own record of each zone's
    // sample follows; without it the slot's tables move alone.
    std::function<void (int zone, int sourceZone)> moveZoneTable;

    // Whether edits fan out to every selected zone: the automatic layouts
    // clear it, the table's editors and the pages set it.
    bool applyToSelection = true;
    // The row whose zone the pages and the keyboards edit; setSelectedRows
    // moves it and tells the listeners.
    int currentRow = 0;
    // Entry r: how many held notes fall inside row r's key and velocity
    // ranges. The multisample pages count them on the message thread, and a
    // new table for a zone resets its row's entry there; the table shades by
    // them.
    std::array<std::atomic<int>, maxCountedZones> activeNoteCounts {};

    // PyxMultiSamplerOscData::Listener
    void samplerTableChanged (PyxMultiSamplerOscData& slot, int zoneIndex, PyxSamplerTable::Ptr& table) override;

private:
    using KeyField = IntParameter* SamplerZoneParameters::*;

    // The zones of the current row and of the selected rows, held across a sort.
    struct HeldZones
    {
        int current;
        std::vector<int> selected;
    };

    void handleAsyncUpdate() override;
    // Message thread: the counts of the rows whose zones took a new table.
    void resetCountsOfChangedZones();

    int findZoneOfRow (int row) const; // -1 for a row out of range
    juce::String getZoneFileName (int zone) const;
    IntParameter* findRowParameter (int row, KeyField field) const;
    int getRowNumber (int row, KeyField field) const;
    void setRowNumber (int row, KeyField field, int value, const char* name, bool limitToKeys);
    int getSortValue (int zone, SortKey key) const;
    void setCurrentRow (int row);
    HeldZones holdSelectedZones() const;
    void reorderRows (SortKey key, bool descending);
    void selectHeldZones (const HeldZones& held);
    void shiftZonesDown (int zone, int numLoaded);
    void takeOverSecondZone();
    template <typename Call>
    void callListeners (Call&& call);

    PyxMultiSamplerOscData& slot;
    MultiSamplePatchData& parameters;
    juce::Array<Listener*> listeners;
    std::vector<int> selectedRowList;
    juce::SparseSet<int> selectedRowSet;
    std::array<std::atomic<bool>, maxCountedZones> zoneTableChanged {}; // by zone, set on any thread

    JUCE_DECLARE_NON_COPYABLE (PyxMultisamplerDataSource)
};
