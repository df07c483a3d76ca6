/*
 * Drives the zone table with mouse drags, typed text, row drops and menu items, then checks what
 * ended up in the zones of sampler slot 0. A fixture owns the processor, a data source over that
 * slot and the table built on the source; tests fill them through show() and read results back
 * through the source. Two kinds of index are in play: the source is asked by table row, while
 * slot.order gives the zone index shown on a row. Some effects arrive through the message loop, so
 * several tests run it before reading. MIDI learn state is global and is reset after each test.
 */
#include "ui/controls/Palette.h"
#include "ui/multisampler/PyxMultisamplerTableComponent.h"

#include "core/PyxAudioProcessor.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/multisampler/EditableCellComponent.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"
#include "ui/multisampler/PyxMultisamplerTableRangedSlider.h"

#include "support/DesktopWindow.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/SyntheticMouse.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
// A zone table over slot 0 of a processor, its zones loaded from short files.
class ZoneTable : public ::testing::Test
{
protected:
    // Loads one zone per name and builds a new source and table over them, so a test may call it
    // repeatedly. References taken from an earlier call, to the table or its cells, are dead
    // afterwards.
    PyxMultisamplerTableComponent& show (int tableType, const juce::StringArray& names, const std::vector<int>& roots = {})
    {
        auto keys = roots;
        // Zones without a given root key get 60, and surplus roots are cut off, so the key list
        // matches the name list in length.
        keys.resize ((size_t) names.size(), 60);
        EXPECT_TRUE (pyx::test::loadNamedZones (*processor, 0, folder, names, keys));
        // The old table was built on the old source, so it has to go before the source is
        // replaced.
        table.reset();
        source = std::make_unique<PyxMultisamplerDataSource> (processor->synth.samplerSlots[0], processor->samplerOscData[0]);
        table = std::make_unique<PyxMultisamplerTableComponent> (*source, tableType);
        table->setLookAndFeel (&look);
        table->setBounds (0, 0, 1000, 200);
        table->refresh();
        return *table;
    }

    // Zone indices in row order, cut to the rows in use. After zones 0, 1, 2 are sorted so that
    // zone 2 comes first, the first element is 2.
    std::vector<int> order() const
    {
        const auto& slot = processor->synth.samplerSlots[0];
        return { slot.order.begin(), slot.order.begin() + source->getNumRows() };
    }

    template <typename Editor>
    Editor& editorAt (int row, int columnId)
    {
        // Callers give the row first, but getCellComponent takes the column first. The cast also
        // checks that the column holds the expected kind of editor.
        auto* editor = dynamic_cast<Editor*> (table->getList().getCellComponent (columnId, row));
        EXPECT_NE (editor, nullptr) << "row " << row << ", column " << columnId;
        return *editor;
    }

    // The centre of a row's cell, in the table's coordinates.
    juce::Point<int> cellCentre (int row, int columnId)
    {
        // Passing true asks for a position relative to the list component, which getLocalPoint can
        // then carry over into the table's coordinates.
        auto& list = table->getList();
        return table->getLocalPoint (&list, list.getCellPosition (columnId, row, true).getCentre());
    }

    // Both globals outlive the fixture: dragging a cell sets the learn target and menu item 2
    // switches learning on. Without the reset they would leak into the next test in the process.
    void TearDown() override
    {
        if (table != nullptr)
            table->setLookAndFeel (nullptr);

        multisamplerLearnTarget = 0;
        multisamplerMidiLearn = false;
    }

    // Members are destroyed in reverse order, so the table goes first, then the source it reads,
    // then the look and the processor. Keep this order when adding members.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    juce::File folder = pyx::test::makeTestFolder ("zone-table");
    PyxLookAndFeel look;
    std::unique_ptr<PyxMultisamplerDataSource> source;
    std::unique_ptr<PyxMultisamplerTableComponent> table;
};

using Model = PyxMultisamplerTableModel;
} // namespace

// The six basic columns are there for each type; the type only decides which range column, if any,
// follows them. Ids are read in displayed order, counting visible columns only.
TEST_F (ZoneTable, ColumnsFollowTheTableTypeAndScaleWithTheUserInterface)
{
    // Table type paired with its extra column. 0 means no extra column, which cannot clash with a
    // real one because JUCE column ids are non-zero.
    const std::pair<int, int> types[] { { 0, Model::keyRangeColumn }, { 1, Model::velocityRangeColumn },
                                        { 2, 0 }, { 3, Model::rootKeyMappingColumn } };

    for (const auto& [type, rangeColumn] : types)
    {
        auto& header = show (type, { "A" }).getList().getHeader();
        const std::vector<int> bounds { Model::sampleNameColumn, Model::lowVelocityColumn, Model::highVelocityColumn,
                                        Model::rootKeyColumn, Model::lowKeyColumn, Model::highKeyColumn };
        auto expected = bounds;

        if (rangeColumn != 0)
            expected.push_back (rangeColumn);

        std::vector<int> ids;

        for (int i = 0; i < header.getNumColumns (true); ++i)
            ids.push_back (header.getColumnIdOfIndex (i, true));

        EXPECT_EQ (ids, expected) << "type " << type;
    }

    // The scale is just a value on the look, so the table is laid out again by hand before the
    // sizes are read.
    look.uiScale = 2.0f;
    table->resized();
    EXPECT_EQ (table->getList().getRowHeight(), 40);
    EXPECT_EQ (table->getList().getPosition(), juce::Point<int> (4, 4));
    EXPECT_EQ (table->getList().getHeader().getColumnWidth (Model::sampleNameColumn), 384);
}

// A move takes the row out and puts it in at the target row, shifting the rows between. Zones are
// not renumbered; only the order changes.
TEST_F (ZoneTable, DroppingARowOnAnotherMovesItsZoneThere)
{
    auto& zones = show (0, { "A", "B", "C", "D" });

    struct Case
    {
        int from, to;
        std::vector<int> order;
    };

    // The cases build on each other: moving row 0 to 3 gives 1, 2, 3, 0, and moving row 3 to 0
    // undoes it. A move onto itself, or to row 7 of a four-row table, leaves the order as it was.
    const Case cases[] { { 0, 3, { 1, 2, 3, 0 } }, { 3, 0, { 0, 1, 2, 3 } }, { 2, 2, { 0, 1, 2, 3 } }, { 1, 7, { 0, 1, 2, 3 } } };

    for (const auto& c : cases)
    {
        zones.moveRow (c.from, c.to);
        EXPECT_EQ (order(), c.order) << c.from << " -> " << c.to;
    }

    // A drag from the name cell of row 0 dropped on row 2's; then one dropped beside the names.
    juce::DragAndDropTarget::SourceDetails start ("Sample List", &zones.getList(), cellCentre (0, Model::sampleNameColumn));
    // Entering tells the table where the drag began, here row 0; the drop then supplies the
    // target. Zone 0 lands on row 2, which gives 1, 2, 0, 3.
    zones.itemDragEnter (start);
    zones.itemDropped ({ "Sample List", &zones.getList(), cellCentre (2, Model::sampleNameColumn) });
    EXPECT_EQ (order(), (std::vector<int> { 1, 2, 0, 3 }));

    zones.itemDropped ({ "Sample List", &zones.getList(), cellCentre (3, Model::lowKeyColumn) });
    EXPECT_EQ (order(), (std::vector<int> { 1, 2, 0, 3 }));
    // The source looks names up by row, so row 2 now answers with the name of zone 0.
    EXPECT_EQ (source->getZoneSampleName (2), "A");
}

TEST_F (ZoneTable, CellsDragByOnePerTenPixelsAndTakeTypedNotesOrNumbers)
{
    show (0, { "A" });
    auto& low = editorAt<EditableCellComponent> (0, Model::lowKeyColumn);
    source->setZoneLowKey (0, 60);

    // From y 10 to y -15 is 25 pixels up, which counts as two whole steps: 60 becomes 62. Dragging
    // a cell also makes its value the MIDI learn target.
    pyx::test::dragThrough (low, { 10.0f, 10.0f }, { juce::Point<float> (10.0f, -15.0f) });
    EXPECT_EQ (source->getZoneLowKey (0), 62);
    EXPECT_EQ (multisamplerLearnTarget, EditableCellComponent::lowKey);

    // 600 pixels down would be 60 steps, from 62 to 2, but keys stop at 21. That note reads A-1
    // because 60 is named C3.
    pyx::test::dragThrough (low, { 10.0f, 10.0f }, { juce::Point<float> (10.0f, 610.0f) });
    EXPECT_EQ (source->getZoneLowKey (0), 21);
    EXPECT_EQ (low.getText(), "A-1");

    struct Case
    {
        int columnId;
        const char* typed;
        int stored;
    };

    // Typed numbers are limited to the column's range, 127 for velocities and 108 for keys. Text
    // that is neither note nor number gives the bottom of the range, 0 or 21, instead of keeping
    // the old value. D#4 is 60 + 12 + 3 = 75.
    const Case cases[] {
        { Model::highVelocityColumn, "C3", 60 }, { Model::highVelocityColumn, "200", 127 },
        { Model::highKeyColumn, "200", 108 },    { Model::lowVelocityColumn, "abc", 0 },
        { Model::lowKeyColumn, "abc", 21 },      { Model::rootKeyColumn, "D#4", 75 },
    };

    for (const auto& c : cases)
    {
        // Seeding 5 and 40 before each case makes sure that the 0 and 21 expected for "abc" come
        // from the edit and are not left over from the drag above.
        source->setZoneLowVelocity (0, 5);
        source->setZoneLowKey (0, 40);
        auto& cell = editorAt<EditableCellComponent> (0, c.columnId);
        cell.showEditor();
        cell.getCurrentTextEditor()->setText (c.typed);
        // Passing false closes the editor and accepts its text; true would discard it.
        cell.hideEditor (false);
        EXPECT_EQ (cell.getValue(), c.stored) << c.typed;
    }
}

// Through the window's own mouse, as a user types into a cell: a
// double-click opens its text editor, and Return writes what was typed.
TEST_F (ZoneTable, ADoubleClickedCellTakesATypedValueIntoItsZone)
{
    show (0, { "A", "B" }, { 48, 72 });
    // A component has a peer only once it is on the desktop, and the mouse events below enter
    // through that peer.
    const pyx::test::DesktopWindow shown (*table);
    auto* peer = table->getPeer();
    ASSERT_NE (peer, nullptr);

    struct Case
    {
        int row, columnId;
        const char* typed;
        // The getter for the edited value, called with the row, so that the check reads the zone
        // itself and not the cell's text.
        int (PyxMultisamplerDataSource::*read) (int) const;
        int stored;
    };

    const Case cases[] {
        { 1, Model::lowKeyColumn, "C2", &PyxMultisamplerDataSource::getZoneLowKey, 48 },
        { 0, Model::highVelocityColumn, "100", &PyxMultisamplerDataSource::getZoneHighVelocity, 100 },
        { 1, Model::rootKeyColumn, "D3", &PyxMultisamplerDataSource::getZoneRootKey, 62 },
    };

    for (const auto& c : cases)
    {
        // The peer expects positions relative to its window, so the cell centre goes from table to
        // screen to window coordinates.
        const auto at = peer->globalToLocal (table->localPointToGlobal (cellCentre (c.row, c.columnId)).toFloat());
        // Event times move on by 20 ms each, close enough for the two presses to count as a
        // double-click.
        auto time = juce::Time::currentTimeMillis();

        for (int click = 0; click < 2; ++click)
        {
            using Mods = juce::ModifierKeys;
            // This local hides the fixture's data source inside the loop; the check further down
            // uses the fixture's again.
            const auto source = juce::MouseInputSource::InputSourceType::mouse;
            // Button held, then no button: one press and one release per round.
            peer->handleMouseEvent (source, at, Mods (Mods::leftButtonModifier), 1.0f, 0.0f, time += 20);
            peer->handleMouseEvent (source, at, Mods(), 1.0f, 0.0f, time += 20);
        }

        pyx::test::runMessageLoopFor (50);
        auto& cell = editorAt<EditableCellComponent> (c.row, c.columnId);
        auto* typing = cell.getCurrentTextEditor();
        ASSERT_NE (typing, nullptr) << c.typed << ": the double-click opened no editor";

        typing->setText (c.typed);
        typing->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pyx::test::runMessageLoopFor (50);
        EXPECT_EQ ((source.get()->*c.read) (c.row), c.stored) << c.typed;
        // The cell is looked up again instead of reusing the earlier reference, so the text
        // checked belongs to whatever component the table shows now.
        EXPECT_EQ (editorAt<EditableCellComponent> (c.row, c.columnId).getText(), c.typed) << "the cell shows the zone's value";
    }
}

TEST_F (ZoneTable, ARangeSliderGrabbedBetweenItsThumbsMovesAsAWhole)
{
    show (0, { "A" });
    source->setZoneLowKey (0, 40);
    source->setZoneHighKey (0, 80);
    table->refresh();
    auto& range = editorAt<PyxMultisamplerTableRangedSlider> (0, Model::keyRangeColumn);
    // Puts the thumbs at 40 and 80 without notifying, so a grab at 60 is sure to lie between them.
    range.setMinAndMaxValues (40, 80, juce::dontSendNotification);
    // Turns a key into an x position by treating the slider's full width as its track.
    const auto pixel = [&range] (double value) { return (float) (range.valueToProportionOfLength (value) * range.getWidth()); };
    const auto width = (float) range.getWidth();
    // Keys 21 to 108 span 87 steps.
    const auto step = width / 87.0f; // one key

    // Ten keys to the right moves both ends by ten, from 40..80 to 50..90. The zone is written by
    // way of the message loop, hence the wait before the check.
    pyx::test::dragThrough (range, { pixel (60), 5.0f }, { juce::Point<float> (pixel (60) + 10.0f * step, 5.0f) });
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return source->getZoneLowKey (0) != 40; }));
    EXPECT_EQ (std::make_pair (source->getZoneLowKey (0), source->getZoneHighKey (0)), std::make_pair (50, 90));

    // Dragged far right it stops where the high end meets 108.
    pyx::test::dragThrough (range, { pixel (70), 5.0f }, { juce::Point<float> (width * 3.0f, 5.0f) });
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return source->getZoneHighKey (0) == 108; }));
    EXPECT_EQ (source->getZoneLowKey (0), 68);
}

// The range cells show 21..108 only: showing zones beyond that writes
// nothing, and an edit writes the end that moved.
TEST_F (ZoneTable, ShowingZonesLeavesThemAsStoredAndAnEditWritesOnlyWhatMoved)
{
    // Puts all five stored values of a row in one string, such as "0..127 v0..127 r12", so a stray
    // write to any of them fails the comparison.
    const auto zoneText = [this] (int row)
    {
        return juce::String (source->getZoneLowKey (row)) + ".." + juce::String (source->getZoneHighKey (row)) + " v"
             + juce::String (source->getZoneLowVelocity (row)) + ".." + juce::String (source->getZoneHighVelocity (row))
             + " r" + juce::String (source->getZoneRootKey (row));
    };

    for (const auto type : { 0, 1, 3 })
    {
        // Roots 12 and 115 lie on either side of 21..108, as do the ends of the zones' full 0..127
        // key range, so a cell that wrote back its limited value would show up here.
        show (type, { "A", "B" }, { 12, 115 });
        // Gives notifications queued by the new cells time to arrive; checking at once could miss
        // a late write.
        pyx::test::runMessageLoopFor (20);
        EXPECT_EQ (zoneText (0), juce::String ("0..127 v0..127 r12")) << "table type " << type;
        EXPECT_EQ (zoneText (1), juce::String ("0..127 v0..127 r115")) << "table type " << type;
    }

    show (0, { "A" }, { 12 });
    // Only the high end moves, to 100. The low end stays stored as 0 although the slider cannot
    // show less than 21.
    editorAt<PyxMultisamplerTableRangedSlider> (0, Model::keyRangeColumn).setMaxValue (100, juce::sendNotificationSync);
    EXPECT_EQ (zoneText (0), juce::String ("0..100 v0..127 r12"));
}

// An edit that reaches every selected row refreshes the views later; the
// selection outlasts that refresh, so the rest of a drag or of a MIDI learn
// reaches every selected row too.
TEST_F (ZoneTable, EditsOfSeveralSelectedRowsKeepTheSelectionToTheEnd)
{
    show (0, { "A", "B", "C" });
    const auto selectAll = [this]
    {
        juce::SparseSet<int> rows;
        // JUCE ranges exclude their end, so this selects rows 0, 1 and 2.
        rows.addRange ({ 0, 3 });
        table->getList().setSelectedRows (rows);
    };
    const auto rowsOf = [this] (const std::function<int (int)>& read)
    {
        return std::vector<int> { read (0), read (1), read (2) };
    };

    for (int row = 0; row < 3; ++row)
        source->setZoneLowKey (row, 40);

    selectAll();
    auto& cell = editorAt<EditableCellComponent> (1, Model::lowKeyColumn);
    const juce::Point<float> from (10.0f, 10.0f);
    // Events are handed to the cell one at a time, so that the message loop can run between the
    // moves and the deferred refresh falls in the middle of the drag.
    cell.mouseDown (pyx::test::makeMouseEvent (cell, from, juce::ModifierKeys::leftButtonModifier, from));

    // Measured from y 10, the moves are 10, 20 and 30 pixels up, so the low key goes through 41
    // and 42 to 43 on all three rows.
    for (const auto y : { 0.0f, -10.0f, -20.0f })
    {
        cell.mouseDrag (pyx::test::makeMouseEvent (cell, { 10.0f, y }, juce::ModifierKeys::leftButtonModifier, from));
        pyx::test::runMessageLoopFor (20);
    }

    cell.mouseUp (pyx::test::makeMouseEvent (cell, { 10.0f, -20.0f }, juce::ModifierKeys::leftButtonModifier, from));
    EXPECT_EQ (rowsOf ([this] (int r) { return source->getZoneLowKey (r); }), (std::vector<int> { 43, 43, 43 }));
    EXPECT_EQ (table->getList().getNumSelectedRows(), 3);

    // Two learned notes, or two moves of a range slider or root key.
    struct Case
    {
        const char* what;
        std::function<void (int row, int value)> set;
        std::function<int (int row)> read;
    };

    const Case cases[] {
        { "low key", [this] (int r, int v) { source->setZoneLowKey (r, v); }, [this] (int r) { return source->getZoneLowKey (r); } },
        { "high key", [this] (int r, int v) { source->setZoneHighKey (r, v); }, [this] (int r) { return source->getZoneHighKey (r); } },
        { "low velocity", [this] (int r, int v) { source->setZoneLowVelocity (r, v); }, [this] (int r) { return source->getZoneLowVelocity (r); } },
        { "root key", [this] (int r, int v) { source->setZoneRootKey (r, v); }, [this] (int r) { return source->getZoneRootKey (r); } },
    };

    for (const auto& c : cases)
    {
        selectAll();

        // The second value is the telling one: had the refresh after 45 dropped the selection, the
        // other rows would still read 45 when 50 is written.
        for (const auto note : { 45, 50 })
        {
            // Set anew for each value, so the second write does not depend on the flag outlasting
            // the first.
            source->applyToSelection = true;
            c.set (source->getCurrentRow(), note);
            pyx::test::runMessageLoopFor (20);
        }

        EXPECT_EQ (rowsOf (c.read), (std::vector<int> { 50, 50, 50 })) << c.what;
        EXPECT_EQ (source->getSelectedRows().size(), 3) << c.what;
    }
}

TEST_F (ZoneTable, RowsOfSoundingZonesAreShadedFainter)
{
    show (2, { "A", "B" });
    juce::Image image (juce::Image::ARGB, 300, 20, true);

    for (const auto sounding : { false, true })
    {
        source->activeNoteCounts[0] = sounding ? 1 : 0;
        // The row shade is translucent, so painting the second pass over the first would add up
        // the alpha values.
        image.clear (image.getBounds());
        juce::Graphics g (image);
        table->getModel().paintRowBackground (g, 0, 300, 20, false);
        // Out of 255, the shade has alpha 8 at rest and 3 while the zone sounds.
        EXPECT_EQ (image.getPixelAt (20, 10).getAlpha(), sounding ? 3 : 8);
    }
}

// A selected row is filled in the accent across its cells, inside as at the
// edges, rather than outlined cell by cell.
TEST_F (ZoneTable, ASelectedRowIsFilledInTheAccent)
{
    show (2, { "A", "B" });
    juce::Image image (juce::Image::ARGB, 300, 20, true);
    juce::Graphics g (image);
    table->getModel().paintRowBackground (g, 0, 300, 20, true);

    const auto highlight = pyx::palette::accent.withAlpha (0.35f);

    // One point well inside the row, one near its left edge and one near its top. An outline would
    // give the inner point a different look from the others.
    for (const auto& point : { juce::Point<int> (20, 10), juce::Point<int> (2, 3), juce::Point<int> (20, 3) })
    {
        const auto pixel = image.getPixelAt (point.x, point.y);
        EXPECT_EQ (pixel.getAlpha(), highlight.getAlpha()) << point.toString();
        // Hue gets a tolerance because an ARGB image stores colours multiplied by their alpha, and
        // rounding shifts the hue slightly on the way back.
        EXPECT_NEAR (pixel.getHue(), highlight.getHue(), 0.02f) << point.toString();
    }
}

// Zones 0, 1, 2 are C, A, B with roots 50, 70, 60. Ascending roots give 0, 2, 1; names descending,
// C, B, A, give the same; names ascending give 1, 2, 0.
TEST_F (ZoneTable, MenuItemsSortLearnAndApplyLoopSettings)
{
    show (0, { "C", "A", "B" }, { 50, 70, 60 });
    auto& model = table->getModel();

    model.zoneMenuChosen (0, 6); // by root key
    EXPECT_EQ (order(), (std::vector<int> { 0, 2, 1 }));
    model.zoneMenuChosen (0, 11); // by name, descending
    EXPECT_EQ (order(), (std::vector<int> { 0, 2, 1 }));
    model.zoneMenuChosen (0, 5);
    EXPECT_EQ (order(), (std::vector<int> { 1, 2, 0 }));

    const auto itemText = [&model] (int id)
    {
        // The menu is built anew for each question because its texts follow the current learn
        // state. It stays in a local since the iterator only refers to it.
        const auto menu = model.buildZoneMenu();

        for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
            if (items.getItem().itemID == id)
                return items.getItem().text;

        return juce::String();
    };

    EXPECT_EQ (itemText (2), "MIDI learn");
    model.zoneMenuChosen (0, 2);
    EXPECT_EQ (itemText (2), "Turn off MIDI learn");
    EXPECT_EQ (itemText (4), "");

    // Row 1's window and loop go to every other row.
    auto& from = source->getRowZoneParameters (1);
    from.start->setValue (0.25f);
    from.loop->setValue (1.0f);
    from.xFade->setValue (0.5f);
    model.zoneMenuChosen (1, 18);

    for (const auto row : { 0, 2 })
    {
        EXPECT_FLOAT_EQ (source->getRowZoneParameters (row).start->getValue(), 0.25f) << row;
        EXPECT_FLOAT_EQ (source->getRowZoneParameters (row).xFade->getValue(), 0.5f) << row;
        EXPECT_TRUE (source->getRowZoneParameters (row).loop->isOn()) << row;
    }
}

// A menu acts on the zone it was opened on: found again after a sort, and
// not at all once a load has put other zones in the slot.
TEST_F (ZoneTable, AZoneMenuActsOnTheZoneItWasOpenedOn)
{
    const auto starts = [this]
    {
        std::vector<float> values;

        for (int row = 0; row < source->getNumRows(); ++row)
            values.push_back (source->getRowZoneParameters (row).start->getValue());

        return values;
    };

    show (0, { "C", "A", "B" }, { 50, 70, 60 });
    source->getRowZoneParameters (0).start->setValue (0.25f);
    // The handler is made while C is on row 0. Had it remembered the row instead of the zone, it
    // would act on A after the sort and copy A's start over C's 0.25.
    const auto applyLoopOfZoneC = table->getModel().makeZoneMenuHandler (0);
    table->getModel().zoneMenuChosen (0, 5); // by name: C moves to the last row
    applyLoopOfZoneC (18);
    EXPECT_EQ (starts(), (std::vector<float> { 0.25f, 0.25f, 0.25f }));

    show (0, { "C", "A", "B" }, { 50, 70, 60 });
    const auto staleMenu = table->getModel().makeZoneMenuHandler (1);
    // Loads straight into the slot instead of calling show(), which would replace the table and
    // its model as well. The handler thus meets the same model with different zones.
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 0, folder, { "X", "Y", "Z" }, { 60, 60, 60 }));
    source->getRowZoneParameters (1).start->setValue (0.5f);
    staleMenu (18);
    // Only the start set by hand on row 1 remains; a handler that still acted would have spread
    // 0.5 to all rows.
    EXPECT_EQ (starts(), (std::vector<float> { 0.0f, 0.5f, 0.0f }));
}

// The loop start a file gives is kept inside the zone's window: with the
// window starting at 0.2 and the loop at 400..800 of 1000 samples, the window
// ends at 0.8 and the loop starts a third of the way into it.
TEST_F (ZoneTable, LoopPointsFromTheFileStartTheLoopWhereTheFileHasIt)
{
    show (0, { "Plain" });
    auto& slot = processor->synth.samplerSlots[0];
    auto& zone = source->getRowZoneParameters (0);
    zone.loop->setValue (0.0f);
    zone.start->setValue (0.2f);
    zone.end->setValue (1.0f);

    table->getModel().zoneMenuChosen (0, 17); // a sample without loop points: nothing changes
    EXPECT_FALSE (zone.loop->isOn());
    EXPECT_FLOAT_EQ (zone.end->getValue(), 1.0f);

    auto looped = pyx::test::makeSampleTable (folder.getChildFile ("Looped.wav"), std::vector<float> (1000, 0.1f), 44100.0,
                                              pyx::test::loopMetadata (400, 800));
    ASSERT_TRUE (looped != nullptr && looped->hasLoop());
    // Swaps the sample under zone 0 and leaves its parameters alone, so the window still starts at
    // 0.2.
    slot.setSamplerTable (0, looped);

    table->getModel().zoneMenuChosen (0, 17);
    EXPECT_TRUE (zone.loop->isOn());
    EXPECT_NEAR (zone.end->getValue(), 0.8f, 1.0e-4f);
    // The stored loop start is a share of the window, so it is turned back into a position in the
    // sample: 0.2 + 1/3 * 0.6 = 0.4, which is frame 400 of 1000.
    EXPECT_NEAR (zone.start->getValue() + zone.loopStart->getValue() * (zone.end->getValue() - zone.start->getValue()), 0.4f, 1.0e-4f);
}
