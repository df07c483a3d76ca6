/*
 * Drives a zone list through its rows over a real processor's first sampler slot, then checks the
 * rows, the stored parameters and the calls the views receive. Rows and zones are separate
 * numbers: the slot's order gives the zone each row shows, and sorting changes that order. The
 * load helper must run first in a test, since it fills the slot and builds the data source the
 * other helpers read. Edits travel from the data source to the zone parameters, while sample moves
 * and removals reach the synth through a hook and the listener. Some notifications arrive later,
 * so those checks run the message loop.
 */
#include "samples/mapping/PyxMultisamplerDataSource.h"

#include "core/PyxAudioProcessor.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "engine/voice/PyxVoice.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
// A sparse set keeps its rows merged and ascending, so the order of the list is lost: {5, 3} and
// {3, 5} give the same selection.
juce::SparseSet<int> rows (std::initializer_list<int> list)
{
    juce::SparseSet<int> set;

    // Ranges exclude their end, so a single row needs row + 1; { row, row } would add nothing.
    for (const auto row : list)
        set.addRange ({ row, row + 1 });

    return set;
}

// Listens as a page does: a removed zone loses its sample in the synth.
struct PageLikeListener : PyxMultisamplerDataSource::Listener
{
    explicit PageLikeListener (PyxAudioProcessor& p) : processor (p) {}

    void zonesChanged() override { ++zonesChangedCalls; }
    void selectedZoneChanged (PyxMultisamplerDataSource&, int row) override { currentRows.push_back (row); }
    void zoneRemoved (PyxMultisamplerDataSource&, int zone) override
    {
        removedZones.push_back (zone);
        // Slot 0 is the slot that load() fills, so the removal hits the samples under test.
        processor.synth.removeZoneSample (0, zone);
    }

    PyxAudioProcessor& processor;
    int zonesChangedCalls = 0;
    std::vector<int> currentRows, removedZones;
};

class PyxMultisamplerDataSourceTest : public ::testing::Test
{
protected:
    // Builds a new data source on each call, so a reference from an earlier call dangles after the
    // next one, and settings such as applyToSelection have to be made again. The listener is
    // shared by all of them and keeps its counts until a test resets them.
    PyxMultisamplerDataSource& load (const juce::StringArray& names, const std::vector<int>& roots = {})
    {
        auto keys = roots;
        // Zones without a given root get 60: two names with no roots load as { 60, 60 }. Surplus
        // roots are cut.
        keys.resize ((size_t) names.size(), 60);
        EXPECT_TRUE (pyx::test::loadNamedZones (processor, 0, folder, names, keys));
        source = std::make_unique<PyxMultisamplerDataSource> (processor.synth.samplerSlots[0], processor.samplerOscData[0]);
        // The data source is given the slot and its oscillator data but not the synth, so moving a
        // sample between zones goes through this hook.
        source->moveZoneTable = [this] (int zone, int from) { processor.synth.moveZoneSample (0, zone, from); };
        source->addListener (&listener);
        return *source;
    }

    // The zone shown at each row. Entries of the slot's order past the number of rows are left
    // out, so the result compares directly with a short list.
    std::vector<int> order() const
    {
        const auto& slot = processor.synth.samplerSlots[0];
        return { slot.order.begin(), slot.order.begin() + source->getNumRows() };
    }

    // Names by row, so a sort reorders them, unlike the names savedFiles() returns.
    juce::StringArray shownNames() const
    {
        juce::StringArray names;

        for (int row = 0; row < source->getNumRows(); ++row)
            names.add (source->getZoneSampleName (row));

        return names;
    }

    // The files a saved patch of the slot would name, in zone order.
    juce::StringArray savedFiles() const
    {
        juce::StringArray names;

        // The parent folder is kept because the file name alone cannot tell x/Kick from y/Kick.
        for (const auto& zone : processor.synth.getMultiSamplePatch (0).zones)
            names.add (juce::File (zone.path).getParentDirectory().getFileName() + "/" + juce::File (zone.path).getFileNameWithoutExtension());

        return names;
    }

    // Declaration order matters below: the listener takes a reference to the processor, and the
    // source, declared last, is destroyed before the processor whose slot it was built on.
    juce::File folder = pyx::test::makeTestFolder ("zone-rows");
    PyxAudioProcessor processor;
    PageLikeListener listener { processor };
    std::unique_ptr<PyxMultisamplerDataSource> source;
};
} // namespace

// In these cases a newly added row becomes current, as 2 does when {5} grows to {2, 5}. With no
// row added the highest selected row is current, and an empty selection falls back to row 0.
TEST_F (PyxMultisamplerDataSourceTest, TheCurrentRowFollowsTheSelection)
{
    struct Case
    {
        std::initializer_list<int> before, after;
        int current;
    };

    const Case cases[] {
        { { 3, 4, 5 }, { 3, 5 }, 5 },
        { { 5 }, { 2, 5 }, 2 },
        { { 2, 5 }, { 2, 5 }, 5 }, // the remembered rows run in ascending order
        { { 5 }, {}, 0 },
        { { 5 }, { 5 }, 5 },
    };

    // One data source serves all cases, so each case sets its own starting selection rather than
    // inheriting the last one.
    auto& zones = load ({ "A", "B", "C", "D", "E", "F" });

    for (const auto& c : cases)
    {
        zones.setSelectedRows (rows (c.before));
        // The starting row is read here, not listed in the table, because it depends on the
        // selection the previous case left.
        const auto before = zones.getCurrentRow();
        // Drops the calls caused by setting up the case.
        listener.currentRows.clear();
        zones.setSelectedRows (rows (c.after));
        EXPECT_EQ (zones.getCurrentRow(), c.current);
        // Going from row 5 to row 2 gives one call with 2; selecting {5} again gives none.
        EXPECT_EQ (listener.currentRows, before != c.current ? std::vector<int> { c.current } : std::vector<int> {})
            << "the views hear of a new current row only";
    }
}

// Keys are clamped to 21..108, so 120 is stored as 108 and 3 as 21, while a velocity of 200 stays
// 200.
TEST_F (PyxMultisamplerDataSourceTest, KeyEditsAreHeldOnThePianoAndVelocitiesAreNot)
{
    auto& zones = load ({ "A", "B" });

    struct Case
    {
        // Member pointers let one loop run the same check over four setter and getter pairs.
        void (PyxMultisamplerDataSource::*set) (int, int);
        int (PyxMultisamplerDataSource::*get) (int) const;
        int value, stored;
    };

    const Case cases[] {
        { &PyxMultisamplerDataSource::setZoneHighKey, &PyxMultisamplerDataSource::getZoneHighKey, 120, 108 },
        { &PyxMultisamplerDataSource::setZoneLowKey, &PyxMultisamplerDataSource::getZoneLowKey, 3, 21 },
        { &PyxMultisamplerDataSource::setZoneHighVelocity, &PyxMultisamplerDataSource::getZoneHighVelocity, 200, 200 },
        { &PyxMultisamplerDataSource::setZoneLowVelocity, &PyxMultisamplerDataSource::getZoneLowVelocity, 5, 5 },
    };

    for (const auto& c : cases)
    {
        (zones.*c.set) (1, c.value);
        EXPECT_EQ ((zones.*c.get) (1), c.stored) << c.value;
    }

    // The views hear of a single-row edit later, once.
    listener.zonesChangedCalls = 0;
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return listener.zonesChangedCalls > 0; }));
    // Waiting stops at the first call, so the loop runs on to let a second one show up. The four
    // edits above must share a single call.
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (listener.zonesChangedCalls, 1);

    // An edit to the value the zone holds sends nothing, even for a selection.
    zones.setSelectedRows (rows ({ 0, 1 }));
    listener.zonesChangedCalls = 0;
    // Row 1 has held 108 since the first case, so this changes nothing although two rows are
    // selected.
    zones.setZoneHighKey (1, 108);
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (listener.zonesChangedCalls, 0);
    // Row 0 keeps the 127 it loaded with, which shows that the edit did not spread. It also shows
    // that the limit of 108 applies to edits and not to a loaded range.
    EXPECT_EQ (zones.getZoneHighKey (0), 127);
}

// The edit is passed on as an offset, not as a value: row 1 goes from 60 to 65, so 62 and 64
// become 67 and 69. Row 0 is not selected and stays at 50.
TEST_F (PyxMultisamplerDataSourceTest, ARootKeyEditMovesTheSelectedRootKeysOnlyWithMultiZoneEditing)
{
    for (const auto multiZone : { true, false })
    {
        // Loading again restores the roots that the previous pass changed.
        auto& zones = load ({ "A", "B", "C", "D" }, { 50, 60, 62, 64 });
        zones.setSelectedRows (rows ({ 1, 2, 3 }));
        zones.applyToSelection = multiZone;
        listener.zonesChangedCalls = 0;

        zones.setZoneRootKey (1, 65);

        const auto expected = multiZone ? std::vector<int> { 50, 65, 67, 69 } : std::vector<int> { 50, 65, 62, 64 };
        EXPECT_EQ ((std::vector<int> { zones.getZoneRootKey (0), zones.getZoneRootKey (1), zones.getZoneRootKey (2), zones.getZoneRootKey (3) }),
                   expected)
            << "multi-zone editing " << multiZone;
        // Read before the message loop runs, so the 1 proves a call made inside the setter, and
        // the 0 says only that none has come yet.
        EXPECT_EQ (listener.zonesChangedCalls, multiZone ? 0 : 1) << "without it the views hear at once";
    }
}

// The parameter is looked up by its name in each selected zone. A name that no zone has is ignored
// and leaves the earlier edit in place.
TEST_F (PyxMultisamplerDataSourceTest, NamedEditsReachEverySelectedZone)
{
    auto& zones = load ({ "A", "B", "C" });
    // All three loops start on, so one that is off afterwards must come from the edit, and the
    // middle one shows that unselected zones are spared.
    for (int row = 0; row < 3; ++row)
        zones.getRowZoneParameters (row).loop->setValue (1.0f);

    zones.setSelectedRows (rows ({ 0, 2 }));
    zones.setSelectedZonesParameter ("loopParam", 0.0f, 0.0f);
    zones.setSelectedZonesParameter ("noSuchParam", 0.0f, 0.0f);

    EXPECT_FALSE (zones.getRowZoneParameters (0).loop->isOn());
    EXPECT_TRUE (zones.getRowZoneParameters (1).loop->isOn());
    EXPECT_FALSE (zones.getRowZoneParameters (2).loop->isOn());
}

// Zones with equal keys are ordered by zone number, and descending is the exact reverse, ties
// included: roots 60, 48, 60 give { 1, 0, 2 } upwards and { 2, 0, 1 } downwards.
TEST_F (PyxMultisamplerDataSourceTest, SortingOrdersByKeyThenZoneAndTheSelectionFollowsItsZones)
{
    struct Case
    {
        PyxMultisamplerDataSource::SortKey key;
        bool descending;
        std::vector<int> order;
    };

    const Case cases[] {
        { PyxMultisamplerDataSource::byRootKey, false, { 1, 0, 2 } },
        { PyxMultisamplerDataSource::byRootKey, true, { 2, 0, 1 } },
        { PyxMultisamplerDataSource::byName, false, { 1, 0, 2 } }, // "Bass", "Piano", "piano": code points
        { PyxMultisamplerDataSource::byName, true, { 2, 0, 1 } },
    };

    for (const auto& c : cases)
    {
        auto& zones = load ({ "Piano", "Bass", "piano" }, { 60, 48, 60 });
        zones.setSelectedRows (rows ({ 0 }));
        zones.sortZones (c.key, c.descending);
        EXPECT_EQ (order(), c.order);

        // Zone 0 was selected at row 0 before the sort. In { 2, 0, 1 } it is found at index 1, so
        // row 1 must now be current and selected.
        const auto row = (int) (std::find (c.order.begin(), c.order.end(), 0) - c.order.begin());
        EXPECT_EQ (zones.getCurrentRow(), row) << "the row of zone 0 stays current";
        EXPECT_TRUE (zones.getSelectedRows().contains (row));
    }
}

// Each deletion renumbers what follows, so the selection has to be resolved to zones. Deleting
// rows 1 and 2 one after the other by number would take a/Snare and then x/Hat instead of b/Snare.
TEST_F (PyxMultisamplerDataSourceTest, DeletingTheSelectionDeletesEachSelectedZoneOnce)
{
    struct Case
    {
        const char* what;
        std::initializer_list<int> selected;
        bool sortedByNameFirst;
        juce::StringArray kept;
    };

    // Two neighbouring rows with one file name, and an unselected row sharing
    // a selected row's file name.
    const Case cases[] {
        { "neighbours", { 1, 2 }, false, { "x/Kick", "x/Hat", "y/Kick" } },
        { "a namesake", { 0 }, false, { "a/Snare", "b/Snare", "x/Hat", "y/Kick" } },
        { "shown out of order", { 0, 4 }, true, { "x/Kick", "a/Snare", "y/Kick" } }, // rows Hat .. b/Snare
        { "everything", { 0, 1, 2, 3, 4 }, false, {} },
    };

    for (const auto& c : cases)
    {
        auto& zones = load ({ "x/Kick", "a/Snare", "b/Snare", "x/Hat", "y/Kick" });

        // By name the zones run 3, 0, 4, 1, 2, so rows 0 and 4 are x/Hat and b/Snare.
        if (c.sortedByNameFirst)
            zones.sortZones (PyxMultisamplerDataSource::byName, false);

        zones.setSelectedRows (rows (c.selected));
        zones.deleteSelectedZones();

        EXPECT_EQ (savedFiles(), c.kept) << c.what;
        EXPECT_EQ (zones.getNumRows(), c.kept.size()) << c.what;
    }
}

// Zone 0 keeps its parameters in the slot's own firstZone, which cannot be taken out, so deleting
// it copies zone 1's values there. The sample moves down in the same way, and the place emptied is
// zone 1's.
TEST_F (PyxMultisamplerDataSourceTest, DeletingZoneZeroHandsTheSlotsOwnParametersZoneOnesValues)
{
    auto& zones = load ({ "First", "Second" }, { 50, 48 });
    auto& own = processor.samplerOscData[0].firstZone;
    auto& second = *processor.samplerOscData[0].findZoneRecord (1);
    second.lowKey->setValue (30.0f);
    second.reverse->setValue (1.0f);
    auto* recordBefore = &second;

    zones.deleteZone (0);

    // The views hear of zone 1, the place given up, although zone 0 was the one deleted.
    EXPECT_EQ (listener.removedZones, std::vector<int> { 1 });
    EXPECT_EQ (shownNames(), juce::StringArray { "Second" });
    EXPECT_EQ ((int) own.rootKey->getValue(), 48);
    EXPECT_EQ ((int) own.lowKey->getValue(), 30);
    EXPECT_TRUE (own.reverse->isOn());
    EXPECT_EQ (processor.samplerOscData[0].findZoneRecord (1), recordBefore) << "no record moves";

    // The last zone is cleared rather than deleted.
    listener.removedZones.clear();
    zones.deleteZone (0);
    EXPECT_EQ (listener.removedZones, std::vector<int> { 0 });
    EXPECT_EQ (zones.getNumRows(), 0);
    // Row 0 can still be asked for its name when no rows are left.
    EXPECT_EQ (zones.getZoneSampleName (0), "Not Set");
}

// A connection made by name to a zone stays on that zone when an earlier one
// is deleted: the zone takes the names of its new place, which a stored
// sound restores it at, and the connection names it anew.
TEST_F (PyxMultisamplerDataSourceTest, AConnectionToAZoneFollowsItWhenAnEarlierZoneIsDeleted)
{
    auto& zones = load ({ "Zero", "One", "Two", "Three" });
    auto& patch = processor.samplerOscData[0];
    auto* third = patch.findZoneRecord (3);
    ASSERT_NE (third, nullptr);
    // Copied before the deletion, because the record that takes over place two takes over this
    // name as well.
    const auto placeTwoName = patch.findZoneRecord (2)->mixer.filter->idName;
    auto& tree = *processor.synth.modMatrixTree;
    // The tree stores the destination as text, so renaming the parameter would strand the
    // connection unless that text is rewritten too.
    tree.setConnection (0, tree.sources[0]->idName, third->mixer.filter->idName, 0.5f);
    auto& voiceMatrix = *dynamic_cast<PyxVoice&> (*processor.synth.getVoice (0)).modMatrix;
    ASSERT_NE (voiceMatrix.getConnection (0), nullptr);

    // The zone is looked up by row, and the loop ends at once because the deletion changes the
    // rows it walks over.
    for (int row = 0; row < zones.getNumRows(); ++row)
        if (zones.getZoneOfRow (row) == 2)
        {
            zones.deleteZone (row);
            break;
        }

    EXPECT_EQ (shownNames(), juce::StringArray ({ "Zero", "One", "Three" }));
    // Unlike a deletion of zone 0, this moves the record itself: the same object is now found as
    // zone 2, so pointers to its parameters stay valid.
    ASSERT_EQ (patch.findZoneRecord (2), third);
    EXPECT_EQ (third->mixer.filter->idName, placeTwoName);
    EXPECT_EQ (tree.getTree().getChild (0)[matrixslot::dest].toString(), placeTwoName);
    EXPECT_TRUE (tree.destinations.contains (third->mixer.filter));

    const auto* connection = voiceMatrix.getConnection (0);
    ASSERT_NE (connection, nullptr);
    // The voice still points to the same parameter object, so the connection keeps working without
    // being made again.
    EXPECT_EQ (connection->destination, third->mixer.filter);

    // Restored, the connection is on the zone that plays "Three".
    auto restored = pyx::test::makeProcessor();
    const auto state = pyx::test::stateOf (processor);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    // Zones finish loading after setStateInformation returns, so the patch is read only once three
    // are in.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return restored->synth.samplerSlots[0].getNumLoadedZones() == 3; }));
    const auto zonesRestored = restored->synth.getMultiSamplePatch (0).zones;
    ASSERT_EQ (zonesRestored.size(), 3u);
    EXPECT_EQ (juce::File (zonesRestored[2].path).getFileNameWithoutExtension(), "Three");
    const auto* zoneTwo = restored->samplerOscData[0].findZoneRecord (2);
    ASSERT_NE (zoneTwo, nullptr);
    EXPECT_EQ (restored->synth.modMatrixTree->getTree().getChild (0)[matrixslot::dest].toString(),
               zoneTwo->mixer.filter->idName);
}

// The counts are by row: a zone's new table resets the row that shows it.
TEST_F (PyxMultisamplerDataSourceTest, ANewTableResetsTheNoteCountOfItsZonesRow)
{
    auto& zones = load ({ "Piano", "Bass" }, { 60, 48 });
    // Sorting puts zone 1 at row 0, so a count indexed by zone by mistake would show up below.
    zones.sortZones (PyxMultisamplerDataSource::byRootKey, false);
    ASSERT_EQ (order(), (std::vector<int> { 1, 0 }));
    zones.activeNoteCounts[0] = 2;
    zones.activeNoteCounts[1] = 3;

    PyxSamplerTable::Ptr none;
    // A null table for zone 1 must clear row 0, which shows it, and leave the 3 at row 1 alone.
    zones.samplerTableChanged (processor.synth.samplerSlots[0], 1, none);
    // The reset comes through the message loop, so it cannot be checked right after the call.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return zones.getActiveNoteCount (0) == 0; }, 2000));
    EXPECT_EQ (zones.getActiveNoteCount (1), 3);
}
