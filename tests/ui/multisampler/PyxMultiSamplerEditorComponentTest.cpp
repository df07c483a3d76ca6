/*
 * Tests the sample editor page against a real processor: zoom, the region boxes, selection across
 * zones, and what happens when zones are loaded or removed. The fixture adds zones from short
 * files, and the tests then edit through the page's controls and read the zone parameters, or
 * change the parameters and wait for the boxes. Edits made through the helpers act at once, while
 * changes coming from the parameters need the message loop. The page holds references to the bound
 * zone's parameters, so it must let go of them before the slot deletes its zones.
 */
#include "core/PyxAudioProcessor.h"
#include "core/parameters/FloatParameterMod.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/panels/sampler/PyxSamplerDisplay.h"

#include "support/MessageLoop.h"
#include "support/MultisampleSlot.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST (PyxMultiSamplerEditorComponentTest, ZoomTextsAndDisplaySizes)
{
    const char* const texts[] { "   100%", "   200%", "   400%", "   800%" };

    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ (PyxMultiSamplerEditorComponent::makeZoomText (level), texts[level - 1]);

    // At 100% the display is 640 by 205. Level 3 is 400%, which gives 640 * 4 = 2560; a scale of
    // 1.5 gives 960 and 307.5, rounded up to 308.
    EXPECT_EQ (PyxMultiSamplerEditorComponent::getDisplayBounds (3, 1.0f), juce::Rectangle<int> (0, 0, 2560, 205));
    EXPECT_EQ (PyxMultiSamplerEditorComponent::getDisplayBounds (1, 1.5f), juce::Rectangle<int> (0, 0, 960, 308));
}

struct SampleEditorPage : ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    juce::File folder = pyx::test::makeTestFolder ("SampleEditorPage");
    std::unique_ptr<PyxMultiSamplerEditorComponent> page = std::make_unique<PyxMultiSamplerEditorComponent> (*processor);

    // The reference is good only until the slot's zones are rebuilt, so tests that load ask for it
    // again.
    SamplerZoneParameters& zone (int slot, int index) { return processor->samplerOscData[(size_t) slot].getZoneParameters (index); }

    int addZone (int slot, int frames = 1000, const juce::StringPairArray& metadata = {})
    {
        // The number runs on across the tests, so two zones never share a file name. The result is
        // the index of the new zone.
        static int counter = 0;
        return pyx::test::addLoadedZone (*processor, slot, folder.getChildFile ("s" + juce::String (++counter) + ".wav"),
                                         frames, metadata);
    }

    // The synchronous notification means the page has handled the edit by the time this returns.
    void type (juce::Slider& box, double value) { box.setValue (value, juce::sendNotificationSync); }

    void select (int slot, std::initializer_list<int> rows)
    {
        juce::SparseSet<int> set;

        for (auto row : rows)
            set.addRange ({ row, row + 1 });

        page->dataSources[(size_t) slot]->setSelectedRows (set);
    }
};

TEST_F (SampleEditorPage, ZoomStepsBetweenOneAndEightHundredPercent)
{
    // The handler is called directly, so no message loop is needed. Five steps from level 1 would
    // pass the top; the page stops at level 4, 800%, where the display is 640 * 8 = 5120 wide.
    for (int i = 0; i < 5; ++i)
        page->buttonClicked (&page->zoomInButton);

    EXPECT_EQ (page->getZoomLevel(), 4);
    EXPECT_EQ (page->zoomLevelLabel.getText(), "   800%");
    EXPECT_EQ (page->sampleDisplay->getWidth(), 5120);

    // Five steps down from level 4 would pass the bottom in the same way; the page stops at 100%.
    for (int i = 0; i < 5; ++i)
        page->buttonClicked (&page->zoomOutButton);

    EXPECT_EQ (page->zoomLevelLabel.getText(), "   100%");

    page->buttonClicked (&page->snapButton);
    EXPECT_EQ (page->snapLabel.getText(), "Root");
    EXPECT_TRUE (page->sampleDisplay->snapToCycle);
    page->buttonClicked (&page->snapButton);
    EXPECT_EQ (page->snapLabel.getText(), "None");
}

TEST_F (SampleEditorPage, BoxesShowTheZoneInFramesAndWriteItsParameters)
{
    addZone (1, 1000);
    page->setCurrentSlot (1);
    auto& z = zone (1, 0);
    // Start and end are fractions of the file's 1000 frames: 100 and 700. The loop start is a
    // fraction of the window between them, so 0.5 gives 100 + 0.5 * 600 = 400.
    z.start->setValue (0.1f);
    z.end->setValue (0.7f);
    z.loopStart->setValue (0.5f);
    // The parameters reach the boxes only through the message loop, so the last one set is awaited
    // before the others are read.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return page->loopStartBox.getValue() == 400.0; }, 2000));
    EXPECT_EQ (page->startBox.getValue(), 100.0);
    EXPECT_EQ (page->loopEndBox.getValue(), 700.0);
    EXPECT_EQ (page->loopLengthBox.getValue(), 300.0);

    // The loop keeps its length of 300 frames as it moves. Starting at 900 it would end at 1200,
    // past the file, so it is held at 700..1000. The end becomes 1.0, and the loop start becomes
    // (700 - 100) / (1000 - 100) of the wider window.
    type (page->loopPositionBox, 900.0);
    EXPECT_EQ (page->loopStartBox.getValue(), 700.0);
    EXPECT_EQ (page->loopEndBox.getValue(), 1000.0);
    EXPECT_FLOAT_EQ (z.end->getValue(), 1.0f);
    EXPECT_FLOAT_EQ (z.loopStart->getValue(), 600.0f / 900.0f);

    type (page->loopLengthBox, 5.0);
    EXPECT_EQ (page->loopLengthBox.getValue(), 300.0) << "the length box is shown only";

    // The box takes decibels, and getRealValue gives the parameter in the same unit.
    type (page->gainBox, -12.0);
    EXPECT_NEAR (z.mixer.MSGain->getRealValue(), -12.0f, 1e-3f);
}

TEST_F (SampleEditorPage, LoopPointsFromTheFileShowWhereTheFileHasThem)
{
    addZone (0, 100000, pyx::test::loopMetadata (40000, 80000));
    processor->synth.applyLoopPointsFromFile (0);
    page->setCurrentSlot (0);
    // Gives the page time to take the new values into its boxes.
    pyx::test::runMessageLoopFor (30);

    EXPECT_EQ (page->startBox.getValue(), 0.0);
    EXPECT_EQ (page->loopStartBox.getValue(), 40000.0);
    EXPECT_EQ (page->loopEndBox.getValue(), 80000.0);
}

TEST_F (SampleEditorPage, AClosedWindowFromAStateOpensWithoutNaN)
{
    addZone (0, 1000);
    auto& z = zone (0, 0);
    // Start and end meet, so the window has no width, and a loop start worked out as a fraction of
    // it would divide by zero. The edit must open the window and leave start, loop start and loop
    // end in order.
    z.start->setValue (0.5f);
    z.end->setValue (0.5f);
    page->setCurrentSlot (0);

    type (page->loopStartBox, 700.0);
    EXPECT_FALSE (std::isnan (z.loopStart->getValue()));
    EXPECT_GT (z.end->getValue(), z.start->getValue());
    EXPECT_GE (page->loopStartBox.getValue(), page->startBox.getValue());
    EXPECT_LT (page->loopStartBox.getValue(), page->loopEndBox.getValue());
}

TEST_F (SampleEditorPage, RegionEditsReachEverySelectedZone)
{
    for (int i = 0; i < 3; ++i)
        addZone (0, 1000);

    page->setCurrentSlot (0);
    select (0, { 0 });
    // With one row selected, 200 of 1000 frames reaches zone 0 as 0.2, and zone 1 keeps its start
    // at 0.
    type (page->startBox, 200.0);
    EXPECT_FLOAT_EQ (zone (0, 0).start->getValue(), 0.2f);
    EXPECT_EQ (zone (0, 1).start->getValue(), 0.0f);

    select (0, { 0, 1, 2 });
    // The same box now writes to three zones, including zone 0, which was at 0.2.
    type (page->startBox, 300.0);

    for (int z = 0; z < 3; ++z)
        EXPECT_FLOAT_EQ (zone (0, z).start->getValue(), 0.3f) << z;

    type (page->gainBox, -6.0);

    for (int z = 0; z < 3; ++z)
        EXPECT_NEAR (zone (0, z).mixer.MSGain->getRealValue(), -6.0f, 1e-3f) << z;

    // The selection made the last row's zone the current one.
    type (page->loopFadeBox, 40.0);
    // Read from the page, because the selection above decides which zone is current.
    const auto current = page->currentZone;

    for (int z = 0; z < 3; ++z)
        EXPECT_EQ (zone (0, z).xFade->getValue() == 0.4f, z == current) << "the fade stays on the current zone " << z;
}

// Hears the synth after the page: the slot's zone parameters go next.
struct ZoneParameterProbe : PyxSynth::Listener
{
    // Keeps a reference to the page, so the probe may not outlive it.
    explicit ZoneParameterProbe (SamplerUIBase& pageToCheck) : page (pageToCheck) {}

    void oscillatorFileChanged (int, const juce::String&, bool) override {}
    // Runs while the synth is telling its listeners. A parameter the page still returns at this
    // point is one it failed to let go of before the zones change.
    void multiSampleChanged() override
    {
        for (int i = 0; i < SamplerUIBase::numZoneParameters; ++i)
            heldReferences += page.getZoneParameter ((SamplerUIBase::ZoneParameter) i) != nullptr ? 1 : 0;

        ++calls;
    }

    SamplerUIBase& page;
    int heldReferences = 0, calls = 0;
};

TEST_F (SampleEditorPage, ZonesAboutToChangeLeaveNoReferenceBehind)
{
    addZone (0, 1000);
    const auto added = addZone (0, 1000);
    // Binds the page to the added zone, whose parameters go when the slot is rebuilt. Bound to
    // zone 0, the page would not show whether it lets go.
    page->selectedZoneChanged (*page->dataSources[0], added);
    ASSERT_EQ (page->getZoneParameter (SamplerUIBase::octave), zone (0, added).mixer.MSoctave);

    // The probe is told after the page: registered before it.
    ZoneParameterProbe probe (*page);
    auto& listeners = processor->synth.listeners;
    // This is a copy, since the loop below empties the list it comes from.
    const auto registered = listeners.getListeners();
    for (auto* listener : registered)
        listeners.remove (listener);
    listeners.add (&probe);
    // The former listeners go back in their old order, so only the probe's place is new.
    for (auto* listener : registered)
        listeners.add (listener);

    // A change made before the slot is rebuilt reaches the page after it.
    zone (0, added).start->setValue (0.25f);
    processor->synth.loadSamplerFile (0, {});
    // The probe is a local of this test and the synth outlives it, so it must leave the list
    // before it is destroyed.
    listeners.remove (&probe);

    EXPECT_EQ (probe.calls, 1);
    EXPECT_EQ (probe.heldReferences, 0);
    // With the added zone gone, the page has to be bound to zone 0 of the rebuilt slot.
    EXPECT_EQ (page->getZoneParameter (SamplerUIBase::octave), zone (0, 0).mixer.MSoctave) << "bound to what is left";

    // Running the loop delivers the start change made before the load. The two edits after it then
    // write through the page's references, which must lead to zones that still exist.
    pyx::test::runMessageLoopFor (30);
    page->octaveKnob.setValue (2.0, juce::sendNotificationSync);
    type (page->startBox, 10.0);
}

TEST_F (SampleEditorPage, ABuiltMultisampleIsSortedByRootKeyAboutASecondLater)
{
    page->setCurrentSlot (2);
    // Sends the notice straight to the listeners, so no files have to be loaded.
    processor->synth.listeners.call ([] (PyxSynth::Listener& l) { l.oscillatorFileChanged (5, {}, true); });
    std::vector<int> sortedSlots;
    page->onSortZones = [&] (int s) { sortedSlots.push_back (s); };

    // The timer is called by hand and the message loop does not run, so the ticks are exact: ten
    // pass without a sort and the eleventh asks for one.
    for (int tick = 0; tick < 10; ++tick)
        page->timerCallback();

    EXPECT_TRUE (sortedSlots.empty());
    page->timerCallback();
    // One entry means that the sort was asked for once, for the slot the page shows.
    EXPECT_EQ (sortedSlots, std::vector<int> { 2 });
}

// Hiding the page ends MIDI learn and tells the pages left showing the
// current row again.
TEST_F (SampleEditorPage, HidingThePageEndsMidiLearnAndAnnouncesTheCurrentRow)
{
    struct RowListener : PyxMultisamplerDataSource::Listener
    {
        void zonesChanged() override {}
        void selectedZoneChanged (PyxMultisamplerDataSource&, int row) override { rows.push_back (row); }
        std::vector<int> rows;
    } listener;

    page->setCurrentSlot (1);
    auto& source = *page->dataSources[1];
    source.addListener (&listener);
    page->setVisible (true);
    multisamplerMidiLearn = true;
    // Choosing the slot and showing the page may announce rows as well; clearing here leaves only
    // what hiding sends.
    listener.rows.clear();

    page->setVisible (false);
    EXPECT_FALSE (multisamplerMidiLearn);
    EXPECT_EQ (listener.rows, (std::vector<int> { source.getCurrentRow() }));
    // The listener is a local and goes before the page's data source does.
    source.removeListener (&listener);
}

// The page's list follows the zones a load installs, and REMOVE deletes the
// current zone: the later zones move up and go on sounding.
TEST_F (SampleEditorPage, TheListFollowsLoadsAndRemoveDeletesTheCurrentZone)
{
    page->setCurrentSlot (1);
    auto& list = page->zoneTables[1]->getList();
    auto& source = *page->dataSources[1];
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 1, folder, { "A", "B", "C" }, { 48, 60, 72 }));

    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&list]
    {
        // A row the list does not have yet cannot be selected, so the selection is tried again on
        // each pass until the list has taken in the loaded zones.
        list.selectRow (2);
        return list.isRowSelected (2);
    }, 1000)) << "the third zone is listed";

    select (1, { 1 });
    page->buttonClicked (&page->removeZoneButton);

    // The patch tells what the synth holds and the source what the list shows. Both are checked,
    // since B has to go from both and C has to move up to row 1.
    const auto patch = processor->synth.getMultiSamplePatch (1);
    ASSERT_EQ (patch.zones.size(), 2u);
    EXPECT_EQ (juce::File (patch.zones[1].path).getFileNameWithoutExtension(), "C");
    ASSERT_EQ (source.getNumRows(), 2);
    EXPECT_EQ (source.getZoneSampleName (0), "A");
    EXPECT_EQ (source.getZoneSampleName (1), "C");
}

// Every page hears all three slots' data sources: a row chosen in a slot the
// page does not show leaves its bound zone alone.
TEST_F (SampleEditorPage, ASelectionInAnotherSlotLeavesTheBoundZone)
{
    for (const int slot : { 0, 1 })
        for (int z = 0; z < 3; ++z)
            addZone (slot, slot == 0 ? 1000 : 3000);

    page->setCurrentSlot (0);
    select (0, { 1 });
    const auto zoneShown = page->currentZone;
    // If the page were not bound to its own zone here, the checks after the other slot's selection
    // would prove nothing.
    ASSERT_EQ (page->getZoneParameter (SamplerUIBase::octave), zone (0, zoneShown).mixer.MSoctave);

    select (1, { 2 });

    EXPECT_EQ (page->currentZone, zoneShown);
    EXPECT_EQ (page->getZoneParameter (SamplerUIBase::octave), zone (0, zoneShown).mixer.MSoctave);
    EXPECT_EQ (page->startBox.getMaximum(), 1000.0) << "the boxes still show slot 0's zone";
}

TEST_F (SampleEditorPage, OnlyTheCurrentSlotsListAndKeyboardShow)
{
    addZone (0);
    page->setCurrentSlot (0);
    EXPECT_NE (page->sampleDisplay->getShownTable(), nullptr) << "the first slot's sample";

    // An empty slot shows an empty display at once, shown or not.
    page->setCurrentSlot (2);
    EXPECT_EQ (page->sampleDisplay->getShownTable(), nullptr);

    // There are three slots, and index 4 wraps round to slot 1.
    page->setCurrentSlot (4);

    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ (page->zoneTables[(size_t) slot]->isVisible(), slot == 1) << slot;
        EXPECT_EQ (page->keyRangeKeyboards[(size_t) slot]->isEnabled(), slot == 1) << slot;
    }
}
} // namespace
