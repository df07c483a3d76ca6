#include "samples/zones/PyxMultiSamplerOscData.h"

#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
struct LoadedZoneCount : public ::testing::Test
{
    ~LoadedZoneCount() override { folder.deleteRecursively(); }

    PyxSamplerTable::Ptr sample (const juce::String& name)
    {
        return pyx::test::makeSampleTable (folder.getChildFile (name + ".wav"), std::vector<float> (64, 0.25f));
    }

    void give (int zone, PyxSamplerTable::Ptr table) { slot.setSamplerTable (zone, table); }

    const juce::File folder = pyx::test::makeTestFolder ("LoadedZoneCount");
    PyxMultiSamplerOscData slot;
};
} // namespace

// The count is kept as zones get and lose samples: a table that never
// loaded does not count, replacing a zone's sample keeps its count, an
// emptied zone leaves it, and a reset starts again from none. It is the
// state when the zone got its sample: a file deleted afterwards still plays
// from memory and still counts.
TEST_F (LoadedZoneCount, FollowsTheZonesSamplesAsTheyChange)
{
    slot.addZone();
    slot.addZone();
    EXPECT_EQ (slot.getNumLoadedZones(), 0);

    give (0, sample ("First"));
    give (1, sample ("Second"));
    EXPECT_EQ (slot.getNumLoadedZones(), 2);
    EXPECT_TRUE (slot.isZoneLoaded (1));

    give (2, PyxSamplerTable::Ptr (new PyxSamplerTable (folder.getChildFile ("Never decoded.wav"))));
    EXPECT_EQ (slot.getNumLoadedZones(), 2);
    EXPECT_FALSE (slot.isZoneLoaded (2));

    give (0, sample ("Replacement"));
    EXPECT_EQ (slot.getNumLoadedZones(), 2);

    give (1, nullptr);
    EXPECT_EQ (slot.getNumLoadedZones(), 1);
    EXPECT_FALSE (slot.isZoneLoaded (1));

    give (5, sample ("Past the last zone"));
    EXPECT_EQ (slot.getNumLoadedZones(), 1);

    ASSERT_TRUE (folder.getChildFile ("Replacement.wav").deleteFile());
    EXPECT_EQ (slot.getNumLoadedZones(), 1);

    slot.reset();
    EXPECT_EQ (slot.getNumLoadedZones(), 0);
    give (0, sample ("Again"));
    EXPECT_EQ (slot.getNumLoadedZones(), 1);
}
