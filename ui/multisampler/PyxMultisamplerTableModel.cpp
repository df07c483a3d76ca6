/*
 * Supplies the list with its rows, paints their backgrounds and names, and creates the editable
 * cells and sliders for the other columns. It holds no zone data: everything is read from and
 * written to the data source by row, and the source turns a row into a zone. A right click opens a
 * menu that answers later, so its handler looks the zone up again before acting. The menu's work
 * is partly done by the source and the mapping functions, and partly here, where loop settings are
 * written straight to the zones' parameters.
 */
#include "ui/multisampler/PyxMultisamplerTableModel.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/plugin/DesktopOpener.h"
#include "samples/mapping/AutoMapZones.h"
#include "samples/mapping/PyxMultisamplerDataSource.h"
#include "ui/controls/Palette.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/multisampler/EditableCellComponent.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"
#include "ui/multisampler/PyxMultisamplerTableComponent.h"
#include "ui/multisampler/PyxMultisamplerTableRangedSlider.h"

namespace
{
// Item ids start at 1 because a popup menu answers 0 when it is dismissed. The two sort blocks
// must stay six ids each and adjoin, since zoneMenuChosen computes the sort from the id.
enum MenuItem
{
    deleteItem = 1,
    midiLearnItem = 2,
    sampleSelectItem = 3,
    firstSortItem = 5,       // 5..10 ascending, 11..16 descending
    firstDescendingItem = 11,
    loopPointsItem = 17,
    applyLoopItem = 18,
    aroundRootKeysItem = 19,
    pitchDownOnlyItem = 20,
    spreadEvenlyItem = 21,
    consecutiveItem = 22,
    rootFromFileItem = 23,
    revealItem = 24
};

// The sort of each pair of sort items, in menu order.
const PyxMultisamplerDataSource::SortKey sortKeysInMenuOrder[] {
    PyxMultisamplerDataSource::byName, PyxMultisamplerDataSource::byRootKey, PyxMultisamplerDataSource::byHighKey,
    PyxMultisamplerDataSource::byLowKey, PyxMultisamplerDataSource::byHighVelocity, PyxMultisamplerDataSource::byLowVelocity
};

// Runs parallel to sortKeysInMenuOrder: the text at an index must name the key at the same index,
// or an item would sort by something else.
const char* const sortTexts[] { "Sort by Name", "Sort by Root Key", "Sort by High Key",
                                "Sort by Low Key", "Sort by High Velocity", "Sort by Low Velocity" };

// The columns a row paints its cells for, left to right before the range column.
const int paintedColumns[] { PyxMultisamplerTableModel::sampleNameColumn, PyxMultisamplerTableModel::lowVelocityColumn,
                             PyxMultisamplerTableModel::highVelocityColumn, PyxMultisamplerTableModel::lowKeyColumn,
                             PyxMultisamplerTableModel::highKeyColumn, PyxMultisamplerTableModel::rootKeyColumn };

// The name column has no kind and gives -1, which tells refreshComponentForCell to put no
// component there and leave the name to paintCell.
int cellKindOfColumn (int columnId)
{
    switch (columnId)
    {
        case PyxMultisamplerTableModel::highVelocityColumn: return EditableCellComponent::highVelocity;
        case PyxMultisamplerTableModel::lowVelocityColumn: return EditableCellComponent::lowVelocity;
        case PyxMultisamplerTableModel::highKeyColumn: return EditableCellComponent::highKey;
        case PyxMultisamplerTableModel::lowKeyColumn: return EditableCellComponent::lowKey;
        case PyxMultisamplerTableModel::rootKeyColumn: return EditableCellComponent::rootKey;
        default: return -1;
    }
}
} // namespace

// Only keeps the references. The table is still being constructed when it passes itself in, so
// nothing may be called on it here.
PyxMultisamplerTableModel::PyxMultisamplerTableModel (int type, PyxMultisamplerTableComponent& owner, PyxMultisamplerDataSource& dataSource)
    : tableType (type), table (owner), source (dataSource)
{
}

// Type 2 has no wide column and gives 0. No column of a JUCE table header has the id 0, so callers
// can test for it and a comparison with a real column id fails.
int PyxMultisamplerTableModel::rangeColumnForType (int type)
{
    switch (type)
    {
        case 0: return keyRangeColumn;
        case 1: return velocityRangeColumn;
        case 3: return rootKeyMappingColumn;
        default: return 0;
    }
}

int PyxMultisamplerTableModel::getNumRows()
{
    return source.getNumRows();
}

void PyxMultisamplerTableModel::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    // The selection is filled in the accent, as the preset list shows it.
    const auto sounding = source.getActiveNoteCount (row) > 0;
    // The cast picks the withAlpha that counts from 0 to 255. A row with sounding notes is filled
    // at 3 and a quiet one at 8, so the row grows fainter while it plays.
    const auto fill = juce::Colours::white.withAlpha ((juce::uint8) (sounding ? 3 : 8));
    const auto highlight = pyx::palette::accent.withAlpha (0.35f);
    const auto& header = table.getList().getHeader();
    const auto rangeColumn = rangeColumnForType (tableType);
    int x = 0, remaining = width;

    const auto paintColumn = [&] (int columnId)
    {
        // A column the user has hidden takes no width, and none takes more than is left of the
        // row. At scale 1 the name column is 192 wide, so its fill runs from x 2 for 188 pixels
        // and the next column starts at 192.
        const auto w = juce::jmin (remaining, header.getIndexOfColumnId (columnId, true) >= 0 ? header.getColumnWidth (columnId) : 0);
        const juce::Rectangle<int> cell (x + 2, 3, juce::jmax (0, w - 4), juce::jmax (0, height - 6));
        // The range column keeps the plain fill when selected, so the highlight does not lie
        // behind its slider.
        g.setColour (selected && columnId != rangeColumn ? highlight : fill);
        g.fillRect (cell);

        x += w;
        remaining -= w;
    };

    for (const auto columnId : paintedColumns)
        paintColumn (columnId);

    if (rangeColumn != 0)
        paintColumn (rangeColumn);
}

void PyxMultisamplerTableModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    // The other columns are covered by their own components, which show their values themselves.
    if (columnId != sampleNameColumn)
        return;

    const auto text = source.getZoneSampleName (row);

    if (text.isEmpty())
        return;

    if (auto* look = dynamic_cast<PyxLookAndFeel*> (&table.getLookAndFeel()))
    {
        g.setFont (look->msEditorFont);
        g.setColour (look->findColour (PyxLookAndFeel::msEditorLabelsColourId));
    }

    // The insets follow the row height: in a row 20 high and 192 wide the text starts at 6 and has
    // 162 pixels. A longer name is squeezed to 90 percent of its width at most and then cut short.
    g.drawFittedText (text, height / 3, 0, width - height - 10, height, juce::Justification::centredLeft, 1, 0.9f);
}

// The list hands over the component it used for this cell before and takes ownership of the one
// returned. Whatever is not returned must therefore be deleted here, and a component of the right
// class is reused, which keeps scrolling cheap.
juce::Component* PyxMultisamplerTableModel::refreshComponentForCell (int row, int columnId, bool, juce::Component* existing)
{
    if (columnId == rangeColumnForType (tableType))
    {
        // Only types 0, 1 and 3 come this far, so the last branch means root keys.
        const auto kind = tableType == 0 ? PyxMultisamplerTableRangedSlider::keyRange
                        : tableType == 1 ? PyxMultisamplerTableRangedSlider::velocityRange
                                         : PyxMultisamplerTableRangedSlider::rootKey;
        auto* slider = dynamic_cast<PyxMultisamplerTableRangedSlider*> (existing);

        if (slider == nullptr)
        {
            delete existing;
            slider = new PyxMultisamplerTableRangedSlider (source, table, row, kind);
            slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            // Velocities run from 0 to 127. Key ranges and root keys run from 21 to 108, matching
            // the keyboard below the table, and all move in whole steps.
            slider->setRange (kind == PyxMultisamplerTableRangedSlider::velocityRange ? 0.0 : 21.0,
                              kind == PyxMultisamplerTableRangedSlider::velocityRange ? 127.0 : 108.0, 1.0);

            if (kind == PyxMultisamplerTableRangedSlider::keyRange)
                slider->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        }

        // A reused slider may have stood for another row, so it learns its row before it reads the
        // zone's values.
        slider->setRow (row);
        slider->showZone();
        return slider;
    }

    const auto kind = cellKindOfColumn (columnId);

    if (kind < 0)
    {
        delete existing;
        return nullptr;
    }

    auto* cell = dynamic_cast<EditableCellComponent*> (existing);

    if (cell == nullptr)
    {
        delete existing;
        cell = new EditableCellComponent (source, table);
    }

    // Row and kind are given on every refresh, for new and reused cells alike.
    cell->update (row, kind);
    return cell;
}

void PyxMultisamplerTableModel::cellClicked (int row, int, const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;

    // The menu returns at once and answers later, when rows may have moved, so the handler gets
    // the zone fixed now instead of the row number.
    buildZoneMenu().showMenuAsync (juce::PopupMenu::Options(), makeZoneMenuHandler (row));
}

// The zone is known by its index and the sample it plays, so that the menu
// finds it again after a sort and never takes another zone for it.
std::function<void (int)> PyxMultisamplerTableModel::makeZoneMenuHandler (int row)
{
    const auto zone = source.getZoneOfRow (row);
    const auto sample = sampleOfZone (zone);
    // Becomes null if the table is deleted while the menu is open.
    juce::Component::SafePointer<PyxMultisamplerTableComponent> owner (&table);

    return [owner, zone, sample] (int itemId)
    {
        // Nothing is done for a dismissed menu, or for a click on a row that had no sample.
        if (owner == nullptr || itemId == 0 || sample == nullptr)
            return;

        auto& model = owner->getModel();

        // After a deletion or a load the same index can hold another sample; the choice is then
        // dropped.
        if (model.sampleOfZone (zone) != sample)
            return;

        // Finds the row that shows the zone now. If zone 4 was clicked in row 1 and a sort has
        // since moved it to row 6, the item acts on row 6; if no loaded row shows it, nothing
        // happens.
        for (const auto shown : model.source.getLoadedRows())
        {
            if (model.source.getZoneOfRow (shown) == zone)
            {
                model.zoneMenuChosen (shown, itemId);
                return;
            }
        }
    };
}

PyxSamplerTable::Ptr PyxMultisamplerTableModel::sampleOfZone (int zone) const
{
    const auto* data = zone >= 0 ? source.getSlot().findZone (zone) : nullptr;
    return data != nullptr ? data->getTable() : PyxSamplerTable::Ptr();
}

void PyxMultisamplerTableModel::selectedRowsChanged (int)
{
    // The source's copy of the selection is the one that deletions and the table's zone refreshes
    // read, so each change in the list must be passed on.
    source.setSelectedRows (table.getList().getSelectedRows());
}

void PyxMultisamplerTableModel::deleteKeyPressed (int)
{
    source.deleteSelectedZones();
}

void PyxMultisamplerTableModel::listWasScrolled()
{
    // Keeps the table's visible bar in line when the wheel or the keyboard scrolls the list.
    table.mirrorScrollBar();
}

juce::var PyxMultisamplerTableModel::getDragSourceDescription (const juce::SparseSet<int>&)
{
    // JUCE starts dragging rows only when this is not empty. The text itself is not examined, as
    // the table accepts any drag and finds the row by position.
    return "Sample List";
}

//==============================================================================
juce::PopupMenu PyxMultisamplerTableModel::buildZoneMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (deleteItem, "Delete Sample");
    menu.addSeparator();
    // The texts of the two MIDI items follow the switches at the moment the menu is built, so each
    // names what a click will do.
    menu.addItem (midiLearnItem, multisamplerMidiLearn ? "Turn off MIDI learn" : "MIDI learn");
    menu.addItem (sampleSelectItem, multisamplerMidiSampleSelect ? "Turn off MIDI sample select" : "MIDI sample select");
    menu.addSeparator();

    // Gives the ids 5 to 10 here and 11 to 16 in the descending loop, with the same key order in
    // both.
    for (int i = 0; i < 6; ++i)
        menu.addItem (firstSortItem + i, sortTexts[i]);

    menu.addSeparator();

    for (int i = 0; i < 6; ++i)
        menu.addItem (firstDescendingItem + i, juce::String (sortTexts[i]) + " Descending");

    menu.addSeparator();
    menu.addItem (loopPointsItem, "Use loop points from file");
    menu.addItem (applyLoopItem, "Apply loop settings to all samples");
    menu.addSeparator();
    menu.addItem (aroundRootKeysItem, "Key ranges: Map around root keys");
    menu.addItem (pitchDownOnlyItem, "Key ranges: Map around root keys (pitch down only)");
    menu.addItem (spreadEvenlyItem, "Key ranges: Spread evenly");
    menu.addItem (consecutiveItem, "Key ranges: Map Consecutively (Drums)");
    menu.addItem (rootFromFileItem, "Root key: Detect root from file");
    menu.addSeparator();
    menu.addItem (revealItem, "Show in Finder");
    return menu;
}

void PyxMultisamplerTableModel::zoneMenuChosen (int row, int itemId)
{
    if (itemId >= firstSortItem && itemId < firstSortItem + 12)
    {
        // Both blocks fold onto the same six keys: id 13 gives 8, then 2, which is the high key,
        // and is descending because it is not below 11.
        const auto index = (itemId - firstSortItem) % 6;
        source.sortZones (sortKeysInMenuOrder[index], itemId >= firstDescendingItem, true);
        return;
    }

    switch (itemId)
    {
        // Deletes all selected zones, whereas the loop and file items below work on the clicked
        // row alone.
        case deleteItem: source.deleteSelectedZones(); break;
        case midiLearnItem:
            multisamplerMidiLearn = ! multisamplerMidiLearn;
            // Sent after the switch has changed, so that listeners which bind the zone again see
            // the new state.
            source.notifySelectedZoneChanged();
            break;
        case sampleSelectItem: multisamplerMidiSampleSelect = ! multisamplerMidiSampleSelect; break;
        case loopPointsItem: useLoopPointsFromFile (row); break;
        case applyLoopItem: applyLoopSettingsToAll (row); break;
        case aroundRootKeysItem: mapZonesAroundRootKeys (source, false); break;
        case pitchDownOnlyItem: mapZonesAroundRootKeys (source, true); break;
        case spreadEvenlyItem: autoMapZones (source, automap::spreadEvenly, false); break;
        case consecutiveItem: autoMapZones (source, automap::consecutiveKeys, false); break;
        case rootFromFileItem: autoMapZones (source, automap::rootKeysFromFileNames, false); break;
        case revealItem: revealSampleFile (row); break;
        default: break;
    }
}

// The loop start is stored inside the play window, so it is placed after the
// window's end has moved to the file's loop end.
void PyxMultisamplerTableModel::useLoopPointsFromFile (int row)
{
    const auto* zone = source.getSlot().findZone (juce::jmax (0, source.getZoneOfRow (row)));
    const auto sample = zone != nullptr ? zone->getTable() : PyxSamplerTable::Ptr();

    // A sample without a stored loop leaves the zone's settings as they are.
    if (sample == nullptr || ! sample->hasLoop())
        return;

    const auto length = (float) sample->getNumSamples();
    // Turns a frame position into a share of the sample's length, kept within 0..1. The cast
    // avoids integer division, and an empty sample gives 0.
    const auto fraction = [length] (int position) { return length > 0.0f ? juce::jlimit (0.0f, 1.0f, (float) position / length) : 0.0f; };
    auto& parameters = source.getRowZoneParameters (row);

    // Checked together before the first write, so a zone lacking one of them is not left half
    // changed.
    if (parameters.loop == nullptr || parameters.start == nullptr || parameters.end == nullptr || parameters.loopStart == nullptr)
        return;

    parameters.loop->setValue (1.0f);
    parameters.end->setValue (fraction (sample->getLoopEnd()));

    // The end is read back after it was set, so the window matches what the parameter really
    // holds.
    const auto start = parameters.start->getValue(), window = parameters.end->getValue() - start;
    // The loop start is a share of the window, not of the sample. With 1000 frames, a file loop
    // from 400 to 900 and a start of 0.2, the window is 0.7 and the result (0.4 - 0.2) / 0.7,
    // about 0.286. A loop that begins before the window gives 0, as does an empty window.
    const auto loopStart = window > 0.0f ? juce::jlimit (0.0f, 1.0f, (fraction (sample->getLoopStart()) - start) / window) : 0.0f;
    parameters.loopStart->setValue (loopStart);
}

void PyxMultisamplerTableModel::applyLoopSettingsToAll (int row)
{
    // One fixed order for both reading and writing, so that each value goes to the same parameter
    // in the other zones.
    const auto loopSettings = [] (SamplerZoneParameters& zone)
    {
        return std::array<PluginParameter*, 5> { zone.start, zone.end, zone.loopStart, zone.xFade, zone.loop };
    };

    std::array<float, 5> values {};
    const auto from = loopSettings (source.getRowZoneParameters (row));

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = from[i] != nullptr ? from[i]->getValue() : 0.0f;

    // The values are normalised, so points keep their relative place: a start of 0.5 is frame 500
    // of a 1000-frame sample and frame 1000 of one with 2000. The play window's start and end are
    // copied along with the loop.
    for (const auto other : source.getLoadedRows())
    {
        if (other == row)
            continue;

        const auto to = loopSettings (source.getRowZoneParameters (other));

        // A parameter the target zone lacks is passed over and the rest are still written.
        for (size_t i = 0; i < values.size(); ++i)
            if (to[i] != nullptr)
                to[i]->setValue (values[i]);
    }
}

void PyxMultisamplerTableModel::revealSampleFile (int row)
{
    const auto* zone = source.getSlot().findZone (juce::jmax (0, source.getZoneOfRow (row)));
    const auto sample = zone != nullptr ? zone->getTable() : PyxSamplerTable::Ptr();

    // A row whose zone or sample is missing opens nothing.
    if (sample != nullptr)
        DesktopOpener::showInFolder (sample->getLoadedFile());
}
