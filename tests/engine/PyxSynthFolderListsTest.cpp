/*
 * Checks which sample folders a synth lists, using real files on disk. The fixture clears the
 * Waves folder before and after each test, and createFiles() fills it. The files must exist before
 * the synth is constructed, because the lists are already complete at that point; later changes
 * need rebuildSamplerFolderList().
 */
#include "engine/PyxSynth.h"

#include "core/Folders.h"

#include <gtest/gtest.h>

namespace
{
// A small Waves tree in the test's temporary shared folder, removed afterwards.
class PyxSynthFolderLists : public ::testing::Test
{
protected:
    PyxSynthFolderLists() { waves.deleteRecursively(); }
    ~PyxSynthFolderLists() override { waves.deleteRecursively(); }

    void createFiles (std::initializer_list<const char*> relativePaths)
    {
        for (const auto* path : relativePaths)
        {
            const auto file = waves.getChildFile (path);
            // A failed ASSERT leaves only this function, not the test that called it, so the test
            // would go on with an incomplete tree.
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.create());
        }
    }

    // The folders relative to the Waves folder, "|"-joined.
    juce::String relative (const juce::Array<juce::File>& folders) const
    {
        juce::StringArray paths;
        for (const auto& folder : folders)
            paths.add (folder.getRelativePathFrom (waves));
        return paths.joinIntoString ("|");
    }

    const juce::File waves = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName).getChildFile ("Waves");
};
} // namespace

TEST_F (PyxSynthFolderLists, ANewSynthListsTheBrowserFoldersOfEveryBank)
{
    // Some entries must not appear: HD lies inside a folder that is already listed, Empty holds no
    // sample, and Piano.samples sits beside the Piano.MsPr it is named after. The files are
    // created DLC first, yet Factory, User, DLC is the order expected.
    createFiles ({ "DLC/Main Osc/Extra/a.wav",
                   "User/Main Osc/Mine/a.aif",
                   "Factory/Main Osc/Analog/- Saw -.wav",
                   "Factory/Main Osc/Analog/HD/- Saw -.wav",
                   "Factory/Main Osc/Empty/readme.txt",
                   "Factory/Sampler Osc/Keys/Piano.MsPr",
                   "Factory/Sampler Osc/Keys/Piano.samples/C3.wav",
                   "User/Sampler Osc/Imported/hit.wav" });

    PyxSynth synth;

    EXPECT_EQ (relative (synth.mainOscFolderList), "Factory/Main Osc/Analog|User/Main Osc/Mine|DLC/Main Osc/Extra");
    EXPECT_EQ (relative (synth.samplerFolderList), "Factory/Sampler Osc/Keys|User/Sampler Osc/Imported");
}

TEST_F (PyxSynthFolderLists, RebuildingPicksUpNewSampleFoldersAndDropsRemovedOnes)
{
    createFiles ({ "User/Sampler Osc/Old/a.wav" });
    PyxSynth synth;
    ASSERT_EQ (relative (synth.samplerFolderList), "User/Sampler Osc/Old");

    // One folder goes and another comes between construction and rebuild, so a rebuild that merely
    // appended would still show Old.
    ASSERT_TRUE (waves.getChildFile ("User/Sampler Osc/Old").deleteRecursively());
    createFiles ({ "User/Sampler Osc/New/a.wav" });
    synth.rebuildSamplerFolderList();

    EXPECT_EQ (relative (synth.samplerFolderList), "User/Sampler Osc/New");
    EXPECT_TRUE (synth.mainOscFolderList.isEmpty());
}
