/*
 * Tests the three mapper pages, one class opened in a key zone, velocity or root key mode, against
 * a real processor. Tests load named zones into a slot, point the page at it and select rows
 * through the page's data source, which moves the page's current zone. Loads and deletions are
 * then checked on both the page and the synth. The last test follows a note from another thread
 * through the processor's keyboard state to the row it sounds.
 */
#include "ui/multisampler/PyxMultiSamplerMapperComponent.h"

#include "ui/multisampler/MultisamplerMidiLearn.h"

#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Mapper = PyxMultiSamplerMapperComponent;

struct MapperPage : ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    juce::File folder = pyx::test::makeTestFolder ("mapper-page");

    // Writes one 16-frame mono file per name and returns the full paths in the same order.
    juce::StringArray writeSamples (const juce::StringArray& names)
    {
        juce::StringArray paths;

        for (const auto& name : names)
            paths.add (pyx::test::writeMonoFile (folder.getChildFile (name + ".wav"), pyx::test::ramp (16)).getFullPathName());

        return paths;
    }
};
} // namespace

TEST_F (MapperPage, EachModeOffersTheOtherTwoMapperPagesAndTheSampleEditor)
{
    struct Case
    {
        int mode;
        const char* name;
        const char* missingButton;
        int rangeColumn;
    };

    const Case cases[] {
        { Mapper::keyZones, "MultisamplerMapper", "MultisamplerMapperZoneButton", PyxMultisamplerTableModel::keyRangeColumn },
        { Mapper::velocityZones, "MultisamplerVelocityMapper", "MultisamplerMapperVelocityButton", PyxMultisamplerTableModel::velocityRangeColumn },
        { Mapper::rootKeys, "MultisamplerRootKeyMapper", "MultisamplerMapperRootKeyButton", PyxMultisamplerTableModel::rootKeyMappingColumn },
    };

    for (const auto& c : cases)
    {
        Mapper page (*processor, c.mode);
        EXPECT_EQ (page.getName(), c.name);

        juce::StringArray buttons;

        // The buttons are indexed by the page they lead to, and the place of the page's own mode
        // holds null.
        for (auto* button : page.pageButtons)
            if (button != nullptr)
                buttons.add (button->getName());

        EXPECT_EQ (buttons.size(), 3) << c.name;
        EXPECT_FALSE (buttons.contains (c.missingButton)) << c.name;
        EXPECT_TRUE (buttons.contains ("MultisamplerMapperSampleButton")) << c.name;

        for (auto& table : page.zoneTables)
        {
            EXPECT_EQ (table->getName(), "MultisamplerMapperSampleList");
            // Counts visible columns only, so the mode's range column must be shown, at index 6.
            EXPECT_EQ (table->getList().getHeader().getIndexOfColumnId (c.rangeColumn, true), 6) << c.name;
        }

        int chosen = -1;
        page.onShowMapper = [&chosen] (int mode) { chosen = mode; };
        // Finds the first page on offer. The key zone page has null at index 0, so index 1 is
        // pressed and must ask for velocity zones; the other two pages press index 0 and must ask
        // for key zones.
        const auto first = page.pageButtons.indexOf (page.pageButtons[0] != nullptr ? page.pageButtons[0] : page.pageButtons[1]);
        page.buttonClicked (page.pageButtons[first]);
        EXPECT_EQ (chosen, first == 0 ? Mapper::keyZones : Mapper::velocityZones) << c.name;
    }
}

TEST_F (MapperPage, TheMapAroundAnswerLoadsTheWaitingFilesIntoTheSlotThePageShows)
{
    Mapper page (*processor, Mapper::keyZones);
    page.setCurrentSlot (2);
    auto waiting = writeSamples ({ "Low_C2", "High_C4" });

    // Takes over the waiting files and empties the caller's list, so the same files cannot be
    // loaded twice by a second answer.
    page.mapWaitingFiles (waiting, true);

    EXPECT_TRUE (waiting.isEmpty());
    // The load may finish after the call returns, so the zones are awaited.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return processor->synth.samplerSlots[2].getNumLoadedZones() == 2; }));
    EXPECT_EQ (processor->synth.samplerSlots[0].getNumLoadedZones(), 0) << "the sample editor's slot keeps its zones";
}

TEST_F (MapperPage, ALoadShowsZoneZeroAndAHiddenPageStopsLearning)
{
    Mapper page (*processor, Mapper::velocityZones);
    page.setVisible (true);
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 1, folder, { "A", "B" }, { 48, 72 }));
    page.setCurrentSlot (1);

    juce::SparseSet<int> second;
    // The range's end is exclusive: row 1 alone is selected, and the page follows it to zone 1
    // with root key 72, shown as C4.
    second.addRange ({ 1, 2 });
    page.dataSources[1]->setSelectedRows (second);
    EXPECT_EQ (page.currentZone, 1);
    EXPECT_EQ (page.rootNoteLabel.getText(), "Root: C4");

    // The load goes to slot 0 while the page shows slot 1, and the page still returns to its zone
    // 0.
    processor->synth.loadSamplerFile (0, writeSamples ({ "Other" })[0]);
    EXPECT_EQ (page.currentZone, 0);

    multisamplerMidiLearn = true;
    page.setVisible (false);
    EXPECT_FALSE (multisamplerMidiLearn);
}

TEST_F (MapperPage, DeletingRowsEmptiesTheirZonesInTheSlotThePageShows)
{
    Mapper page (*processor, Mapper::rootKeys);
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 1, folder, { "A", "B", "C" }, { 48, 60, 72 }));
    page.setCurrentSlot (1);
    auto& source = *page.dataSources[1];

    juce::SparseSet<int> rows;
    // Rows 0 and 1 are selected, since the range's end is exclusive; only C, with root key 72, may
    // be left.
    rows.addRange ({ 0, 2 });
    source.setSelectedRows (rows);
    source.deleteSelectedZones();

    const auto patch = processor->synth.getMultiSamplePatch (1);
    ASSERT_EQ (patch.zones.size(), 1u);
    EXPECT_EQ (juce::File (patch.zones[0].path).getFileNameWithoutExtension(), "C");
    // C was the third row and is now read at row 0, so the rows close up after the deletion.
    EXPECT_EQ (source.getZoneRootKey (0), 72);

    // The remove button deletes the current row's zone.
    page.buttonClicked (&page.removeZoneButton);
    EXPECT_TRUE (processor->synth.getMultiSamplePatch (1).zones.empty());
}

// Rebuilding the slot deletes the added zones' parameters: the page lets go
// of them first and binds the new first zone once the slot reports its file.
TEST_F (MapperPage, ARebuiltSlotLeavesNoReferenceToTheOldZones)
{
    Mapper page (*processor, Mapper::keyZones);
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 1, folder, { "A", "B" }, { 48, 72 }));
    page.setCurrentSlot (1);
    juce::SparseSet<int> second;
    // The second zone is chosen because it is an added one: its parameters are deleted by the
    // rebuild, so a reference kept to them would be left dangling.
    second.addRange ({ 1, 2 });
    page.dataSources[1]->setSelectedRows (second);
    ASSERT_EQ (page.getZoneParameter (SamplerUIBase::octave), processor->samplerOscData[1].getZoneParameters (1).mixer.MSoctave);

    processor->synth.loadMultiSampleFiles (1, writeSamples ({ "C_C2", "D_C3", "E_C4" }), true);

    // The message loop does not run between the load and these checks, so the page must have been
    // bound again by the time the load returns.
    EXPECT_EQ (page.currentZone, 0);
    EXPECT_EQ (page.getZoneParameter (SamplerUIBase::octave), processor->samplerOscData[1].getZoneParameters (0).mixer.MSoctave);
    page.octaveKnob.setValue (2.0, juce::sendNotificationSync);
    // The knob counts octaves and the parameter runs from 0 to 1 with no shift at 0.5. Six octaves
    // span the range, so 2 gives 2 / 6 + 0.5, about 0.833.
    EXPECT_FLOAT_EQ (processor->samplerOscData[1].getZoneParameters (0).mixer.MSoctave->getValue(), 2.0f / 6.0f + 0.5f);
}

// Notes reach the page from the audio thread, which allocates nothing for
// them; the page's timer counts them in the rows they sound.
TEST_F (MapperPage, NotesFromTheAudioThreadAllocateNothingAndLightTheirRows)
{
    Mapper page (*processor, Mapper::keyZones);
    page.setVisible (true);
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 0, folder, { "A", "B" }, { 48, 72 }));
    auto& source = *page.dataSources[0];
    // Without this, a range set for one row could be applied to the selected rows as well.
    source.applyToSelection = false;
    // The keys are split between the zones, A up to 59 and B from 60, so that note 64 sounds B
    // alone.
    source.setZoneHighKey (0, 59);
    source.setZoneLowKey (1, 60);

    // The processor hands each block's MIDI to its keyboard state.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 1.0f), 0);
    // Starts at 1, so the check for 0 passes only if the thread has written its count.
    std::size_t allocations = 1;
    std::thread ([&]
    {
        // The counter covers the keyboard state's call alone; the MIDI buffer was filled
        // beforehand, so its memory is not counted.
        const pyx::test::ScopedMallocCounter counter;
        processor->keyboardState.processNextMidiBuffer (midi, 0, 64, false);
        allocations = counter.getCalls();
    }).join();

    EXPECT_EQ (allocations, 0u);
    // The row's count changes only when the page's timer has run, so it is awaited. Row 0 must
    // still be at 0 then.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&source] { return source.getActiveNoteCount (1) == 1; }, 2000));
    EXPECT_EQ (source.getActiveNoteCount (0), 0);
}
