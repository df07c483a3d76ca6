#pragma once

#include "samples/tables/PyxSamplerTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PyxMultisamplerDataSource;
class PyxMultisamplerTableComponent;

// The list model of one zone table: a row per loaded zone, shaded while a
// note sounds in it, the sample name painted, the cell editors placed in the
// other cells, the selection handed to the data source, the delete key and
// the zone menu (delete, the MIDI switches, sorting, loop points, automatic
// key layouts, revealing the sample file). Owned by its table.
class PyxMultisamplerTableModel : public juce::TableListBoxModel
{
public:
    enum ColumnId
    {
        sampleNameColumn = 1,
        highVelocityColumn = 2,
        lowVelocityColumn = 3,
        highKeyColumn = 4,
        lowKeyColumn = 5,
        keyRangeColumn = 6,
        velocityRangeColumn = 7,
        rootKeyColumn = 8,
        rootKeyMappingColumn = 9
    };

    PyxMultisamplerTableModel (int tableType, PyxMultisamplerTableComponent& table, PyxMultisamplerDataSource& source);

    // The range column a table of this type shows; 0 for none (type 2).
    static int rangeColumnForType (int tableType);

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;
    void listWasScrolled() override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

    // The zone menu for row, built afresh each time, and what its items do.
    juce::PopupMenu buildZoneMenu() const;
    void zoneMenuChosen (int row, int itemId);
    // What the menu opened on row does with the item chosen later: it acts on
    // the zone the row showed, wherever that zone is listed by then, and does
    // nothing once the zone plays another sample or none (a load or a delete
    // came in between).
    std::function<void (int itemId)> makeZoneMenuHandler (int row);

private:
    PyxSamplerTable::Ptr sampleOfZone (int zone) const;

    void useLoopPointsFromFile (int row);
    void applyLoopSettingsToAll (int row);
    void revealSampleFile (int row);

    const int tableType;
    PyxMultisamplerTableComponent& table;
    PyxMultisamplerDataSource& source;

    JUCE_DECLARE_NON_COPYABLE (PyxMultisamplerTableModel)
};
