/*
 * Checks two ways of sharing the keys 21 to 108 among sample files: splitting halfway between
 * neighbouring root keys, and cutting the range into equal parts. Each check turns names into
 * paths, lets one layout function fill a patch record and reduces the zones to pairs of low and
 * high key for comparison. Nothing here creates the files, so the paths stand for names only.
 */
#include "samples/patches/PatchZoneLayouts.h"

#include <gtest/gtest.h>

namespace
{
using Ranges = std::vector<std::pair<int, int>>;

juce::StringArray filesNamed (std::initializer_list<const char*> names)
{
    juce::StringArray files;

    for (const auto* name : names)
        files.add (juce::String ("/samples/") + name + ".wav");

    return files;
}

juce::StringArray unnamedFiles (int count)
{
    juce::StringArray files;

    for (int i = 0; i < count; ++i)
        files.add ("/samples/Hit" + juce::String (i) + ".wav");

    return files;
}

// The pairs follow the order of patch.zones, so comparing them checks the sorting as well as the
// ranges.
Ranges rangesOf (const MultiSamplePatchRecord& patch)
{
    Ranges ranges;

    for (const auto& zone : patch.zones)
        ranges.emplace_back (zone.lowKey, zone.highKey);

    return ranges;
}
} // namespace

TEST (PatchZoneLayouts, AroundRootKeysEachKeyGoesToTheNearerRootTheHalfwayKeyToTheLower)
{
    struct Case
    {
        juce::StringArray files;
        Ranges ranges;
    };

    // C3 is key 60. Roots 60 and 67 meet at 63.5, so 63 is the last key of the lower zone. Two
    // files with the same root both get that key alone. C9 counts as 127, and half of 60 + 127 is
    // 93.5, so the lower zone ends at 93.
    const Case cases[] {
        { filesNamed ({ "Mid_C3", "High_C4", "Low_C2" }), { { 21, 54 }, { 55, 66 }, { 67, 108 } } },
        { filesNamed ({ "A_C3", "B_G3" }), { { 21, 63 }, { 64, 108 } } },
        { filesNamed ({ "A_C3", "B_F3" }), { { 21, 62 }, { 63, 108 } } },
        { filesNamed ({ "A_C3", "B_C3" }), { { 60, 60 }, { 60, 60 } } },
        { filesNamed ({ "A_C3" }), { { 21, 108 } } },
        // Names above the last note take part without reaching past it.
        { filesNamed ({ "A_C3", "B_C9" }), { { 21, 93 }, { 94, 108 } } },
    };

    for (const auto& c : cases)
    {
        MultiSamplePatchRecord patch;
        buildZonesAroundRootKeys (c.files, patch);
        EXPECT_EQ (rangesOf (patch), c.ranges) << c.files.joinIntoString (" ");
    }

    // Zones come sorted by root key and keep their file's position as their row.
    MultiSamplePatchRecord patch;
    buildZonesAroundRootKeys (filesNamed ({ "Mid_C3", "High_C4", "Low_C2" }), patch);
    EXPECT_EQ (patch.zones[0].path, "/samples/Low_C2.wav");
    EXPECT_EQ (patch.zones[0].rootKey, 48);
    // Low_C2 was the third name given, hence 2 although its zone sorts first.
    EXPECT_EQ (patch.zones[0].routingId, 2);
    EXPECT_EQ (patch.zones[0].parameterSetId, "global");
    EXPECT_EQ (std::tie (patch.zones[0].lowVelocity, patch.zones[0].highVelocity), std::make_tuple (0, 127));
}

TEST (PatchZoneLayouts, SpreadingSharesKeys21To108OutInRootKeyOrder)
{
    MultiSamplePatchRecord two;
    spreadZonesEvenly (filesNamed ({ "B_C4", "A_C2" }), two);
    EXPECT_EQ (rangesOf (two), (Ranges { { 21, 64 }, { 65, 108 } }));
    EXPECT_EQ (two.zones[0].path, "/samples/A_C2.wav");

    MultiSamplePatchRecord sixteen;
    spreadZonesEvenly (unnamedFiles (16), sixteen);
    std::vector<int> lows;

    for (const auto& zone : sixteen.zones)
        lows.push_back (zone.lowKey);

    // 88 keys over 16 zones make 5.5 each. The starts round with halves going to the even key:
    // 26.5 gives 26, 37.5 gives 38.
    EXPECT_EQ (lows, (std::vector<int> { 21, 26, 32, 38, 43, 48, 54, 60, 65, 70, 76, 82, 87, 92, 98, 104 }));
    EXPECT_EQ (sixteen.zones.back().highKey, 108);

    // More files than keys: the surplus zones end empty rather than overlapping.
    MultiSamplePatchRecord hundred;
    spreadZonesEvenly (unnamedFiles (100), hundred);
    const auto ranges = rangesOf (hundred);
    // An empty zone has its low key one above its high key, as in 26 to 25.
    EXPECT_EQ (Ranges (ranges.begin(), ranges.begin() + 6),
               (Ranges { { 21, 21 }, { 22, 22 }, { 23, 23 }, { 24, 24 }, { 25, 25 }, { 26, 25 } }));
    EXPECT_EQ (ranges.back().second, 108);

    MultiSamplePatchRecord none;
    spreadZonesEvenly ({}, none);
    EXPECT_TRUE (none.zones.empty());
}
