/*
 * Checks how multi-sample patches are read from XML, written back and tied to sample files on
 * disk. Text or a record goes through the read and write functions, and the resulting record is
 * compared field by field. Stored paths are resolved against a base folder, and a zone whose file
 * is not found is kept but marked excluded. The checks therefore write real sample files before
 * reading wherever a zone has to count as present.
 */
#include "samples/patches/MultiSamplePatchRecord.h"

#include "core/plugin/Folders.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
using Record = MultiSamplePatchRecord;

// The folder where a patch file's sample names are looked for last when it is not opened with its
// samples next to it.
juce::File dataFolder()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
}

// Returns null for text that is not well-formed XML.
std::unique_ptr<juce::XmlElement> parse (const char* xml)
{
    return juce::parseXML (juce::String (xml));
}

class PatchFileTest : public ::testing::Test
{
protected:
    juce::File folder = pyx::test::makeTestFolder ("patches");
    // One level below the test folder, so that a file can lie outside the base and still inside
    // the folder made for the test.
    juce::File base = folder.getChildFile ("base");
};
} // namespace

// Element names are matched whatever their case, as zones and PARAMETERS show, but attribute names
// are not: RootKey is passed over and the root stays at 60.
TEST_F (PatchFileTest, BareElementsReadAsTheirDefaults)
{
    const auto patch = readMultiSamplePatch (parse (R"(<PYXv2MultiSamplePatch Name="Keys">
        <zones><Zone path="a.wav" RootKey="30"/></zones>
        <PARAMETERS><Param id="7"/></PARAMETERS></PYXv2MultiSamplePatch>)").get(), base);

    EXPECT_EQ (patch.name, "Keys");
    ASSERT_EQ (patch.zones.size(), 1u);
    const auto& zone = patch.zones[0];
    EXPECT_EQ (zone.rootKey, 60) << "attribute names are read with their case";
    EXPECT_EQ (zone.lowKey, 0);
    EXPECT_EQ (zone.highKey, 127);
    EXPECT_EQ (zone.lowVelocity, 0);
    EXPECT_EQ (zone.highVelocity, 127);
    // The default id stands even though the patch holds a set with another id, 7; a zone is not
    // tied to a set by position.
    EXPECT_EQ (zone.parameterSetId, "global");
    EXPECT_EQ (zone.routingId, -1);
    EXPECT_EQ (zone.path, base.getChildFile ("a.wav").getFullPathName());
    // No a.wav was written, so the zone is excluded, yet it keeps the full path where the file was
    // expected.
    EXPECT_TRUE (zone.excluded);

    ASSERT_EQ (patch.parameterSets.size(), 1u);
    const auto& set = patch.parameterSets[0];
    EXPECT_EQ (set.id, "7");

    // A zone without its Param attributes keeps its whole window and its
    // tuning: no end at 0, no coarse pitch at its minimum.
    for (size_t v = 0; v < Record::values.size(); ++v)
        EXPECT_EQ (set.value[v], Record::values[v].defaultValue) << Record::values[v].attribute;

    // A null element gives an empty record that has not failed; failure is reported by the
    // function that opens the file.
    EXPECT_FALSE (readMultiSamplePatch (nullptr, base).failed);
}

// Two zones with different values in each field go out and come back, so a swapped field or zone
// shows up.
TEST_F (PatchFileTest, ATwoZonePatchComesBackAsWrittenButForTheValuesItDoesNotRead)
{
    Record patch;
    patch.name = "Two";

    for (int z = 0; z < 2; ++z)
    {
        Record::Zone zone;
        // The file has to exist, or the zone would come back excluded.
        zone.path = pyx::test::writeMonoFile (base.getChildFile ("s" + juce::String (z) + ".wav"), { 0.1f, 0.2f })
                        .getFullPathName();
        zone.rootKey = 48 + z;
        zone.lowKey = 10 * z;
        zone.highKey = 10 * z + 9;
        zone.lowVelocity = z;
        zone.highVelocity = 100 + z;
        zone.parameterSetId = juce::String (z);
        // Runs against the zone index, 1 then 0, so it cannot pass for the index or the parameter
        // set id.
        zone.routingId = 1 - z;
        patch.zones.push_back (zone);

        Record::ParameterSet set;
        set.id = zone.parameterSetId;

        // Flags are set to 1 and the other values to 0.25 in the first set and 0.26 in the second,
        // which keeps the two sets apart.
        for (size_t v = 0; v < Record::values.size(); ++v)
            set.value[v] = Record::values[v].isFlag ? 1.0f : 0.25f + 0.01f * (float) z;

        patch.parameterSets.push_back (set);
    }

    // A zone that is excluded and has no file; it takes part in writing but must leave no element
    // behind.
    Record::Zone missing;
    missing.path = base.getChildFile ("gone.wav").getFullPathName();
    missing.excluded = true;
    patch.zones.push_back (missing);

    const auto xml = writeMultiSamplePatch (patch, base);
    EXPECT_EQ (xml->getTagName(), "PYXv2MultiSamplePatch");
    // A file inside the base folder is stored relative to it, so the patch can move together with
    // its samples.
    EXPECT_EQ (xml->getChildByName ("Zones")->getChildElement (0)->getStringAttribute ("path"), "s0.wav");
    EXPECT_EQ (xml->getChildByName ("Zones")->getNumChildElements(), 2) << "an excluded zone is not written";

    const auto back = readMultiSamplePatch (xml.get(), base);
    EXPECT_EQ (back.name, "Two");
    ASSERT_EQ (back.zones.size(), 2u);
    ASSERT_EQ (back.parameterSets.size(), 2u);

    for (size_t z = 0; z < 2; ++z)
    {
        const auto& a = patch.zones[z];
        const auto& b = back.zones[z];
        EXPECT_EQ (b.path, a.path);
        EXPECT_FALSE (b.excluded);
        EXPECT_EQ (std::tie (b.rootKey, b.lowKey, b.highKey, b.lowVelocity, b.highVelocity, b.routingId),
                   std::tie (a.rootKey, a.lowKey, a.highKey, a.lowVelocity, a.highVelocity, a.routingId));
        EXPECT_EQ (b.parameterSetId, a.parameterSetId);

        for (size_t v = 0; v < Record::values.size(); ++v)
        {
            const auto& info = Record::values[v];
            // Some values are marked as not read: whatever was written for them, they come back as
            // their defaults.
            EXPECT_FLOAT_EQ (back.parameterSets[z].value[v], info.read ? patch.parameterSets[z].value[v] : info.defaultValue)
                << info.attribute;
        }
    }
}

// The path is passed by reference and may be rewritten while it is resolved, so each case needs
// its own string variable.
TEST_F (PatchFileTest, StoredPathsResolveToTheirFiles)
{
    const auto inside = pyx::test::writeMonoFile (base.getChildFile ("Keys/C3.wav"), { 0.1f, 0.2f });
    const auto outside = pyx::test::writeMonoFile (folder.getChildFile ("outside.wav"), { 0.1f, 0.2f });

    juce::String backslashes ("Keys\\C3.wav");
    EXPECT_EQ (resolveSamplePath (backslashes, base), inside);
    // The caller's string is left with forward slashes, though still relative.
    EXPECT_EQ (backslashes, "Keys/C3.wav");

    juce::String absolute (outside.getFullPathName());
    EXPECT_EQ (resolveSamplePath (absolute, base), outside) << "the user's own absolute path";

    juce::String climbing ("../outside.wav");
    EXPECT_EQ (resolveSamplePath (climbing, base), outside) << "a relative path may climb out of the base folder";

    // The part up to the maker's folder is replaced by that folder on this machine and the rest,
    // PYX 2/Waves/x.wav, is kept. The file need not exist for this.
    juce::String windows ("C:/PROGRAMDATA/orvanelworks/PYX 2/Waves/x.wav");
    EXPECT_EQ (resolveSamplePath (windows, base),
               getSharedMakerFolder (pyx::folders::makerName).getChildFile ("PYX 2/Waves/x.wav"));
    // Here the string itself becomes the full new path, where the backslash case left a relative
    // one.
    EXPECT_EQ (windows, getSharedMakerFolder (pyx::folders::makerName).getChildFile ("PYX 2/Waves/x.wav").getFullPathName());

    // Writing keeps a file outside the base folder by its full path.
    Record patch;
    Record::Zone zone;
    zone.path = outside.getFullPathName();
    patch.zones.push_back (zone);
    const auto xml = writeMultiSamplePatch (patch, base);
    EXPECT_EQ (readMultiSamplePatch (xml.get(), base).zones[0].path, outside.getFullPathName());
}

TEST_F (PatchFileTest, APatchFileReadsItsSamplesBesideItOrFromTheDataFolder)
{
    const auto patchFile = folder.getChildFile ("Strings.MSPr");
    // The samples folder takes the patch's name: Strings.MSPr goes with Strings.samples.
    const auto beside = pyx::test::writeMonoFile (folder.getChildFile ("Strings.samples/Violin_C3.wav"), { 0.1f, 0.2f });
    ASSERT_TRUE (patchFile.replaceWithText (R"(<?xml version="1.0"?><PYXv2MultiSamplePatch Name="Strings">
        <Zones><Zone path="Violin_C3.wav" rootkey="60"/><Zone path="Cello_C2.wav"/></Zones><Parameters/></PYXv2MultiSamplePatch>)"));

    // A collected patch's names are read beside it however it is opened; a
    // name found there by neither reading resolves where the reading looks last.
    for (const auto samplesNextToPatch : { true, false })
    {
        // The violin is found in both passes. The cello exists nowhere, so its path shows the last
        // place tried: Strings.samples in the first pass and the data folder in the second.
        const auto read = readMultiSamplePatchFile (patchFile.getFullPathName(), samplesNextToPatch);
        ASSERT_FALSE (read.failed);
        ASSERT_EQ (read.zones.size(), 2u);
        EXPECT_EQ (read.zones[0].path, beside.getFullPathName()) << samplesNextToPatch;
        EXPECT_FALSE (read.zones[0].excluded) << samplesNextToPatch;
        EXPECT_TRUE (read.zones[1].excluded) << samplesNextToPatch;
        EXPECT_EQ (read.zones[1].path, (samplesNextToPatch ? folder.getChildFile ("Strings.samples") : dataFolder())
                                           .getChildFile ("Cello_C2.wav").getFullPathName());
    }

    const auto text = folder.getChildFile ("broken.MSPr");
    text.replaceWithText ("not xml <");

    // An empty path, a file that does not exist and a file that is not XML are all reported as
    // failed.
    for (const auto& path : { juce::String(), folder.getChildFile ("none.MSPr").getFullPathName(), text.getFullPathName() })
        EXPECT_TRUE (readMultiSamplePatchFile (path, false).failed) << path;
}

// Values a file holds outside what its parameters can take are held in range:
// normalised values in 0..1 (a value that is no number reads as its
// default), notes and velocities in 0..127, rows in -1..127.
TEST_F (PatchFileTest, ValuesOutsideTheirRangesAreHeldInThem)
{
    // The long numbers do not fit in 32 bits. The lowvel is one below the smallest int: if it
    // wrapped it would turn into a large positive number and be held at 127 instead of 0.
    const auto xml = parse (R"(<P><Zones><Zone rootkey="100000" lowkey="-5" highkey="99999999999" lowvel="-2147483649"
                                        highvel="300" routingId="99999999999"/><Zone routingId="-7"/></Zones>
                               <Parameters><Param id="a" MSpan="nan" MSgain="1000000" MSwidth="-inf" start="-0.5"
                                                  end="inf" loop="99999999999" retrig="-99999999999"/></Parameters></P>)");
    const auto patch = readMultiSamplePatch (xml.get(), base);
    ASSERT_EQ (patch.zones.size(), 2u);
    const auto& zone = patch.zones[0];
    EXPECT_EQ (std::tie (zone.rootKey, zone.lowKey, zone.highKey, zone.lowVelocity, zone.highVelocity, zone.routingId),
               std::make_tuple (127, 0, 127, 0, 127, 127));
    // -1 is the lowest row, the same value a zone without the attribute gets, so -7 ends there and
    // not at 0.
    EXPECT_EQ (patch.zones[1].routingId, -1);

    const auto& set = patch.parameterSets.at (0);
    EXPECT_EQ (set[Record::MSpan], 0.5f);
    EXPECT_EQ (set[Record::MSgain], 1.0f);
    // Negative infinity does not land at the low end, 0, as the finite -0.5 of start does.
    EXPECT_EQ (set[Record::MSwidth], 1.0f);
    EXPECT_EQ (set[Record::start], 0.0f);
    EXPECT_EQ (set[Record::end], 1.0f);
    // Flags are held in range as well: the huge positive number counts as on and the huge negative
    // one as off.
    EXPECT_TRUE (set.isOn (Record::loop));
    EXPECT_FALSE (set.isOn (Record::retrig));
}
