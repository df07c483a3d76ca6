/*
 * Lays out the zones of a sampler slot with autoMapZones and checks the low, high and root key of
 * each row. Loading fills slot 0 with named samples and wraps it in the data source that the
 * layouts edit; ranges and rootKeys then read that source back row by row. A row is a place in the
 * shown order and not a zone number, so a layout that sorts by root key changes which zone a row
 * stands for. The tests with several modes in a row build on the keys the previous mode left.
 */
#include "samples/mapping/AutoMapZones.h"

#include "core/PyxAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
using Ranges = std::vector<std::pair<int, int>>;

// A slot holding one zone per named sample, each at the given root key and
// covering every key, shown in the order given.
class AutoMapZonesTest : public ::testing::Test
{
protected:
    // The reference lasts until the next load, which replaces the source. EXPECT is used because
    // ASSERT cannot return from a function with a result.
    PyxMultisamplerDataSource& load (const juce::StringArray& names, const std::vector<int>& roots)
    {
        EXPECT_TRUE (pyx::test::loadNamedZones (processor, 0, folder, names, roots));
        source = std::make_unique<PyxMultisamplerDataSource> (processor.synth.samplerSlots[0], processor.samplerOscData[0]);
        return *source;
    }

    PyxMultisamplerDataSource& loadRoots (const std::vector<int>& roots)
    {
        juce::StringArray names;

        for (size_t i = 0; i < roots.size(); ++i)
            names.add ("Zone" + juce::String ((int) i));

        return load (names, roots);
    }

    Ranges ranges() const
    {
        Ranges result;

        for (int row = 0; row < source->getNumRows(); ++row)
            result.emplace_back (source->getZoneLowKey (row), source->getZoneHighKey (row));

        return result;
    }

    std::vector<int> rootKeys() const
    {
        std::vector<int> result;

        for (int row = 0; row < source->getNumRows(); ++row)
            result.push_back (source->getZoneRootKey (row));

        return result;
    }

    juce::File folder = pyx::test::makeTestFolder ("auto-map");
    PyxAudioProcessor processor;
    // Declared after the processor so that it is destroyed before the slot it was built on.
    std::unique_ptr<PyxMultisamplerDataSource> source;
};
} // namespace

TEST_F (AutoMapZonesTest, KeyRangeLayoutsSortByRootKeyAndLeaveNoOverlap)
{
    struct Case
    {
        const char* layout;
        int mode;
        bool pitchDownOnly;
        std::vector<int> roots;
        Ranges ranges;
    };

    // Expected ranges are in sorted order, not in the order loaded. Spreading splits the 88 keys
    // from 21 to 108 into 29, 30 and 29. Around the roots 48, 60 and 72 the borders lie halfway,
    // and the lower zone keeps the middle key: 54 and 66. With pitch down only, a zone ends at its
    // own root and starts just above the one before, so nothing is played above its root and the
    // keys over 72 stay unmapped.
    const Case cases[] {
        { "spread", automap::spreadEvenly, false, { 72, 48, 60 }, { { 21, 49 }, { 50, 79 }, { 80, 108 } } },
        { "spread one", automap::spreadEvenly, false, { 60 }, { { 21, 108 } } },
        { "around", automap::aroundRootKeys, false, { 60, 72, 48 }, { { 21, 54 }, { 55, 66 }, { 67, 108 } } },
        { "around, mode 2", 2, false, { 60, 72, 48 }, { { 21, 54 }, { 55, 66 }, { 67, 108 } } },
        { "pitch down", automap::aroundRootKeys, true, { 60, 72, 48 }, { { 21, 48 }, { 49, 60 }, { 61, 72 } } },
        // The lower row in the sorted order is resolved first; both keep key 60.
        { "same root", automap::aroundRootKeys, false, { 60, 60 }, { { 21, 60 }, { 60, 108 } } },
    };

    for (const auto& c : cases)
    {
        // Loaded afresh for each case, since a layout changes the zones in place.
        auto& rows = loadRoots (c.roots);
        autoMapZones (rows, c.mode, c.pitchDownOnly);
        EXPECT_EQ (ranges(), c.ranges) << c.layout;
        const auto roots = rootKeys();
        EXPECT_TRUE (std::is_sorted (roots.begin(), roots.end())) << c.layout;
    }

    // The editor's zone list is what the voices play: the processor hands the
    // parameters to the zones every block.
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    processor.prepareToPlay (48000.0, 64);
    processor.processBlock (buffer, midi);
    // Row 1 of the last case above, the upper of the two zones with root 60, so a case added after
    // it changes what is expected here. The order array turns the row into a zone number.
    const auto& zone = *processor.synth.samplerSlots[0].zones[processor.synth.samplerSlots[0].order[1]];
    EXPECT_EQ (std::make_pair (zone.lowKey, zone.highKey), std::make_pair (60, 108));
}

TEST_F (AutoMapZonesTest, ConsecutiveKeysStartAt36OrLowEnoughToEndAt108)
{
    // Ten rows fit from 36. Eighty would end at 115, so they start at 108 - 79 = 29. Ninety would
    // have to start at 19, below the lowest key 21, so they start there and run over the top.
    for (const auto& [rows, first] : { std::pair { 10, 36 }, std::pair { 80, 29 }, std::pair { 90, 21 } })
    {
        auto& source = loadRoots (std::vector<int> ((size_t) rows, 60));
        autoMapZones (source, automap::consecutiveKeys, false);

        for (int row = 0; row < rows; ++row)
        {
            // With ninety rows the last two reach 109 and 110: their range stays at key 108 while
            // their root keys go on counting.
            const auto key = juce::jmin (108, first + row);
            EXPECT_EQ (std::make_pair (source.getZoneLowKey (row), source.getZoneHighKey (row)), std::make_pair (key, key))
                << rows << " rows, row " << row;
            EXPECT_EQ (source.getZoneRootKey (row), first + row);
        }
    }
}

// The layouts edit one row at a time, whatever rows the table has selected.
TEST_F (AutoMapZonesTest, RootKeysComeFromTheFileNamesWhateverRowsAreSelected)
{
    // A note needs its octave, so the B in the first name is passed over for C4. The key is 12 *
    // (octave + 2) plus the semitone: C4 gives 72, Eb1 gives 36 + 3 = 39 and C-1 gives 12. Pad has
    // no note and gets 60, not its old root 4.
    auto& source = load ({ "A_B_C4", "Bass_Eb1", "C-1_x", "Pad" }, { 1, 2, 3, 4 });
    const auto before = ranges();

    // The end of the range is exclusive, so rows 0 and 1 are selected. Setting a root key moves
    // all selected rows, so a layout that let the selection count would shift row 1 while editing
    // row 0.
    juce::SparseSet<int> two;
    two.addRange ({ 0, 2 });
    source.setSelectedRows (two);
    autoMapZones (source, automap::rootKeysFromFileNames, false);
    EXPECT_EQ (rootKeys(), (std::vector<int> { 72, 39, 12, 60 }));

    // Keys are handed out in row order without sorting: the file names give 72, 39, 12, 60 again
    // afterwards.
    autoMapZones (source, automap::consecutiveKeys, false);
    EXPECT_EQ (ranges(), (Ranges { { 36, 36 }, { 37, 37 }, { 38, 38 }, { 39, 39 } }));
    EXPECT_EQ (rootKeys(), (std::vector<int> { 36, 37, 38, 39 }));

    source.setSelectedRows ({});
    autoMapZones (source, automap::rootKeysFromFileNames, false);
    EXPECT_EQ (rootKeys(), (std::vector<int> { 72, 39, 12, 60 }));

    // A mode that is no layout changes nothing. The ranges still differ from those after loading
    // because the consecutive layout set them.
    autoMapZones (source, 5, false);
    EXPECT_EQ (rootKeys(), (std::vector<int> { 72, 39, 12, 60 }));
    EXPECT_NE (ranges(), before);
}

// A zone whose sample is missing sits among the rows; the layouts map the
// zones that play and leave it alone.
TEST_F (AutoMapZonesTest, LayoutsMapTheZonesWithSamplesAndSkipAnEmptyOne)
{
    MultiSamplePatchRecord patch;

    for (const auto& [name, root] : { std::pair { "Low", 48 }, { "Gone", 50 }, { "High", 72 } })
    {
        MultiSamplePatchRecord::Zone zone;
        const auto file = folder.getChildFile (juce::String (name) + ".wav");
        zone.path = (juce::String (name) == "Gone" ? file : pyx::test::writeMonoFile (file, pyx::test::ramp (16))).getFullPathName();
        // Must follow the line above, which writes the file for the two zones that have one. Only
        // Gone is still missing here and gets excluded.
        zone.excluded = ! file.existsAsFile();
        zone.rootKey = root;
        patch.zones.push_back (zone);
    }

    processor.synth.loadMultiSampleIntoSlot (patch, 0, {}, true);
    auto& slot = processor.synth.samplerSlots[0];
    // The samples arrive while the message loop runs. Two is the full count, as the excluded zone
    // never loads.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return slot.getNumLoadedZones() == 2; }));
    PyxMultisamplerDataSource rows (slot, processor.samplerOscData[0]);

    // Reads by zone number and not by row, so zone 1 stays the empty one even if a layout reorders
    // the rows.
    const auto keys = [this] (int zone)
    {
        const auto& z = processor.samplerOscData[0].getZoneParameters (zone);
        return std::pair { (int) z.lowKey->getValue(), (int) z.highKey->getValue() };
    };

    // The modes run one after another on the same zones. Consecutive keys also rewrites the root
    // keys, which the layout around them depends on, so it comes last.
    for (const auto mode : { automap::spreadEvenly, automap::aroundRootKeys, automap::consecutiveKeys })
    {
        autoMapZones (rows, mode, false);
        EXPECT_EQ (keys (1), (std::pair { 0, 127 })) << "mode " << mode << ": the empty zone keeps its keys";
        EXPECT_LT (keys (0).second, keys (2).first) << "mode " << mode;
        EXPECT_GE (keys (0).first, 21) << "mode " << mode;
        EXPECT_LE (keys (2).second, 108) << "mode " << mode;
    }
}

TEST_F (AutoMapZonesTest, ShiftingTheRootKeysOfASelectionKeepsThemOnTheKeyboard)
{
    auto& source = loadRoots ({ 100, 120 });
    juce::SparseSet<int> both;
    both.addRange ({ 0, 2 });
    source.setSelectedRows (both);

    // Row 0 moves up by 10 and row 1 follows, but 130 is cut to 127.
    source.setZoneRootKey (0, 110);
    EXPECT_EQ (rootKeys(), (std::vector<int> { 110, 127 }));

    // Both move down by 110, so row 1 lands on 17: the distance lost at the top does not come
    // back.
    source.setZoneRootKey (0, 0);
    EXPECT_EQ (rootKeys(), (std::vector<int> { 0, 17 }));
    source.setZoneRootKey (1, 0);
    EXPECT_EQ (rootKeys(), (std::vector<int> { 0, 0 }));
}
