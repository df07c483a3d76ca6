#pragma once

#include "core/parameters/sections/SamplerOscParameters.h"
#include "samples/zones/PyxMultiSamplerOscData.h"

#include <juce_events/juce_events.h>

#include <array>
#include <vector>

class PluginParameter;

// The zone rows of one sampler slot as the multisample editor shows them:
// row r is zone order[r] of the slot. Edits of a row's keys go to the zone's
// parameters, which the processor hands to the voices every block; while
// several rows are selected and applyToSelection is set, an edit of one row
// applies to every selected row. Views hear of edits through the change
// message, posted asynchronously. Message thread.
class PyxMultisamplerDataSource : public juce::ChangeBroadcaster
{
public:
    PyxMultisamplerDataSource (PyxMultiSamplerOscData& slot, MultiSamplePatchData& parameters);

    enum SortKey { byName, byRootKey, byLowKey, byHighKey, byLowVelocity, byHighVelocity };

    // The number of rows whose zone plays a sample.
    int getNumRows() const;
    // Those rows, top first; rows of zones without a sample are left out.
    std::vector<int> getLoadedRows() const;

    // A row's zone numbers, truncated to whole numbers; 0 for a row out of range.
    int getZoneLowKey (int row) const;
    int getZoneHighKey (int row) const;
    int getZoneRootKey (int row) const;

    // Low and high keys are held within 21..108.
    void setZoneLowKey (int row, int key);
    void setZoneHighKey (int row, int key);
    // With several rows selected, moves every selected root key by the step
    // from this row's root key to key, each kept within 0..127; otherwise
    // sets this row's root key.
    void setZoneRootKey (int row, int key);

    // Reorders the rows by the key; rows with equal keys keep their order.
    void sortZones (SortKey key, bool descending);

    // The file name, without folder and extension, of the row's sample (a row
    // out of range shows the first zone); empty without a sample.
    juce::String getZoneSamplePath (int row) const;

    void setSelectedRows (const juce::SparseSet<int>& rows) { selectedRows = rows; }
    const juce::SparseSet<int>& getSelectedRows() const noexcept { return selectedRows; }

    // The parameters of the zone a row shows (the slot's own for a row out
    // of range, as the slot's first zone plays with them).
    SamplerZoneParameters& getRowZoneParameters (int row) const;
    // The zone a row shows, or -1 for a row out of range.
    int getZoneOfRow (int row) const { return findZoneOfRow (row); }

    // row while it is below max (1, count), else max (1, count) - 1.
    static int clampRow (int count, int row);

    // The zone parameter a named edit stands for ("startParam", "octaveParam",
    // "highKey", ...), or null for a name it does not know.
    static PluginParameter* findNamedZoneParameter (SamplerZoneParameters& zone, const juce::String& name);
    // Sets the named parameter of every selected row's zone to the normalised
    // value, telling its listeners when it changed; "rootKey" moves each root
    // key by -delta instead. Without applyToSelection, or for an unknown name,
    // nothing is stored.
    void setSelectedZonesParameter (const juce::String& name, float value, float delta);

    bool applyToSelection = true;

    // The row whose zone the pages and the keyboards edit.
    int currentRow = 0;
    // Entry r: how many held notes fall inside row r's key and velocity
    // ranges. The multisample pages count them; the zone table shades by them.
    std::array<int, 256> activeNoteCounts {};

private:
    using KeyField = IntParameter* SamplerZoneParameters::*;

    int findZoneOfRow (int row) const; // -1 for a row out of range
    juce::String getZoneFileName (int zone) const;
    IntParameter* findRowParameter (int row, KeyField field) const;
    int getRowNumber (int row, KeyField field) const;
    void setRowNumber (int row, KeyField field, int value);
    void setKeyLimit (int row, KeyField field, int key);
    int getSortValue (int zone, SortKey key) const;

    PyxMultiSamplerOscData& slot;
    MultiSamplePatchData& parameters;
    juce::SparseSet<int> selectedRows;

    JUCE_DECLARE_NON_COPYABLE (PyxMultisamplerDataSource)
};
