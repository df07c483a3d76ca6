/*
 * Saves patches to disk in each of the saver's modes and checks the patch file, the sample copies
 * and the paths stored in the XML. The two flags of the save call choose whether samples are
 * collected, that is copied next to the patch, and whether the given path is used exactly as it
 * stands. Each check writes small source samples, builds a record that names them, saves it and
 * reads the stored paths back raw.
 */
#include "samples/patches/MultiSamplePatchSaving.h"

#include "core/plugin/Folders.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
using Record = MultiSamplePatchRecord;

class PatchSavingTest : public ::testing::Test
{
protected:
    // Writes a short ramp and returns its file. The parent folder is made first because the paths
    // used here have subfolders.
    juce::File sample (const juce::String& relativePath)
    {
        auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        return pyx::test::writeMonoFile (file, pyx::test::ramp (32));
    }

    // Gives each file a zone and a parameter set of its own, so a file listed twice becomes two
    // zones.
    static Record patchOf (std::initializer_list<juce::File> files)
    {
        Record patch;
        patch.name = "Keys";

        for (const auto& file : files)
        {
            Record::Zone zone;
            zone.path = file.getFullPathName();
            // The id is the zone's index, taken from the size before the zone is added: "0", then
            // "1".
            zone.parameterSetId = juce::String ((int) patch.zones.size());
            patch.zones.push_back (zone);
            patch.parameterSets.emplace_back().id = zone.parameterSetId;
        }

        return patch;
    }

    // Returns the path attributes in zone order and unresolved, so a bare name can be told from a
    // full path. A file that does not parse gives an empty list.
    static juce::StringArray storedPaths (const juce::File& patchFile)
    {
        juce::StringArray paths;

        if (const auto xml = juce::parseXML (patchFile))
            for (auto* zone : xml->getChildByName ("Zones")->getChildIterator())
                paths.add (zone->getStringAttribute ("path"));

        return paths;
    }

    juce::File folder = pyx::test::makeTestFolder ("patch-saving");
};
} // namespace

TEST_F (PatchSavingTest, APlainSaveAppendsTheExtensionAndWritesWrappedCrLfXml)
{
    const auto piano = sample ("src/Piano_C3.wav");
    const auto target = folder.getChildFile ("Plain.MSPr");

    ASSERT_TRUE (saveMultiSamplePatchFile (patchOf ({ piano }), target.getFullPathName(), false, false));

    const auto written = folder.getChildFile ("Plain.MSPr.MSPr");
    ASSERT_TRUE (written.existsAsFile());
    const auto text = written.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("\r\n"));
    // With the pairs removed, a newline left over would be one without its carriage return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    const auto dataFolder = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
    auto stored = storedPaths (written)[0];
    // Nothing was collected, so the stored path must lead back to the source sample itself.
    EXPECT_EQ (resolveSamplePath (stored, dataFolder), piano);
}

TEST_F (PatchSavingTest, ACollectIntoAnExactPathLeavesBareNamesBesideThePatchAndNoSamplesFolder)
{
    const auto low = sample ("src/Low_C2.wav");
    const auto high = sample ("src/High_C4.wav");
    const auto target = folder.getChildFile ("out/TempFile.MSPr");
    target.getParentDirectory().createDirectory();

    ASSERT_TRUE (saveMultiSamplePatchFile (patchOf ({ low, high }), target.getFullPathName(), true, true));

    EXPECT_TRUE (target.existsAsFile());
    // This is the name a collecting save without the exact path would give its samples folder.
    EXPECT_FALSE (folder.getChildFile ("out.samples").exists());
    EXPECT_EQ (storedPaths (target), juce::StringArray ("Low_C2.wav", "High_C4.wav"));
    EXPECT_TRUE (folder.getChildFile ("out/Low_C2.wav").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("out/High_C4.wav").existsAsFile());
}

// The last part of the path is dropped and its folder gives the name: Drums/whatever is saved as
// Drums.MSPr and Drums.samples beside the folder, and the folder itself is gone afterwards.
TEST_F (PatchSavingTest, ACollectingSaveNamesThePatchAfterItsFolderAndKeepsSameNamedSamplesApart)
{
    const auto first = sample ("a/Hit.wav");
    const auto second = sample ("b/Hit.wav");
    // Rewritten with 48 values instead of 32, so the sizes checked below tell which source each
    // copy came from.
    pyx::test::writeMonoFile (second, pyx::test::ramp (48));
    const auto patchFolder = folder.getChildFile ("Drums");
    patchFolder.createDirectory();

    // The same sample in two zones is copied once.
    ASSERT_TRUE (saveMultiSamplePatchFile (patchOf ({ first, second, first }),
                                           patchFolder.getChildFile ("whatever").getFullPathName(), true, false));

    const auto patchFile = folder.getChildFile ("Drums.MSPr");
    const auto samples = folder.getChildFile ("Drums.samples");
    EXPECT_TRUE (patchFile.existsAsFile());
    EXPECT_FALSE (patchFolder.exists());
    EXPECT_EQ (storedPaths (patchFile), juce::StringArray ("Hit.wav", "Hit (2).wav", "Hit.wav"));
    EXPECT_EQ (samples.getChildFile ("Hit.wav").getSize(), first.getSize());
    EXPECT_EQ (samples.getChildFile ("Hit (2).wav").getSize(), second.getSize());
    // Three zones but two files, since the third zone shares the first one's copy.
    EXPECT_EQ (samples.getNumberOfChildFiles (juce::File::findFiles), 2);
}

// A file of the user's in the folder the samples are collected into keeps
// its contents; the copy of a sample of its name takes a numbered name.
TEST_F (PatchSavingTest, ACollectingSaveLeavesAnUnrelatedFileOfASamplesNameAlone)
{
    const auto hit = sample ("src/Hit.wav");

    for (const auto exactPath : { false, true })
    {
        const auto name = exactPath ? juce::String ("Exact") : juce::String ("Beside");
        // With an exact path the copies go straight into the patch's folder, otherwise into the
        // .samples folder beside it, so the user's file is planted where the copy would land.
        const auto samples = folder.getChildFile (exactPath ? name : name + ".samples");
        const auto unrelated = samples.getChildFile ("Hit.wav");
        ASSERT_TRUE (samples.createDirectory());
        ASSERT_TRUE (unrelated.replaceWithText ("the user's own file"));
        const auto path = folder.getChildFile (name).getChildFile (exactPath ? "TempFile.MSPr" : "Patch");
        const auto patchFile = exactPath ? path : folder.getChildFile (name + ".MSPr");

        ASSERT_TRUE (saveMultiSamplePatchFile (patchOf ({ hit }), path.getFullPathName(), true, exactPath)) << name;
        EXPECT_EQ (unrelated.loadFileAsString(), "the user's own file") << name;
        EXPECT_EQ (storedPaths (patchFile), juce::StringArray ("Hit (2).wav")) << name;
        EXPECT_EQ (samples.getChildFile ("Hit (2).wav").getSize(), hit.getSize()) << name;

    }

    // Saved again from its copies, a collected patch names the same files.
    const auto patchFile = folder.getChildFile ("Beside.MSPr");
    // The zones read here already point into Beside.samples. Saving must recognise those files as
    // its own copies, or it would number them once more and leave a third file.
    ASSERT_TRUE (saveMultiSamplePatchFile (readMultiSamplePatchFile (patchFile.getFullPathName(), false),
                                           folder.getChildFile ("Beside/Patch").getFullPathName(), true, false));
    EXPECT_EQ (storedPaths (patchFile), juce::StringArray ("Hit (2).wav"));
    EXPECT_EQ (folder.getChildFile ("Beside.samples").getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST_F (PatchSavingTest, ASampleThatCannotBeCopiedFailsTheSaveAndLeavesThePreviousPatch)
{
    const auto present = sample ("src/Here_C3.wav");
    const auto target = folder.getChildFile ("out/Kept.MSPr");
    target.getParentDirectory().createDirectory();
    // Stands in for an earlier save at the same path.
    target.replaceWithText ("previous");

    // The missing sample comes second, so the save has to fail even though the first sample can be
    // copied.
    EXPECT_FALSE (saveMultiSamplePatchFile (patchOf ({ present, folder.getChildFile ("src/Gone_C4.wav") }),
                                            target.getFullPathName(), true, true));
    EXPECT_EQ (target.loadFileAsString(), "previous");

    // Nor does a target that cannot be written count as saved.
    EXPECT_FALSE (saveMultiSamplePatchFile (patchOf ({ present }), folder.getChildFile ("src").getFullPathName(), false, true));
}
