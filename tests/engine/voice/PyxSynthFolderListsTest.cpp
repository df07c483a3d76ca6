/*
 * Checks the folder lists a synth builds on construction and again on request, against trees
 * created on disk beforehand.
 */
#include "engine/voice/PyxSynth.h"

#include "support/WavesTreeFixture.h"

#include <gtest/gtest.h>

using PyxSynthFolderLists = pyx::test::WavesTreeFixture;

TEST_F (PyxSynthFolderLists, ANewSynthListsTheBrowserFoldersOfEveryBank)
{
    createFiles ({ "DLC/Main Osc/Extra/a.wav",
                   "User/Main Osc/Mine/a.aif",
                   "Factory/Main Osc/Analog/- Saw -.wav",
                   "Factory/Main Osc/Analog/HD/- Saw -.wav",
                   "Factory/Main Osc/Empty/readme.txt",
                   "Factory/Sampler Osc/Keys/Piano.MsPr",
                   "Factory/Sampler Osc/Keys/Piano.samples/C3.wav",
                   "User/Sampler Osc/Imported/hit.wav" });

    PyxSynth synth;

    // HD and the text-only Empty are left out. Keys is listed once, without the Piano.samples
    // folder inside it. The banks keep their fixed order although the files were created in
    // another.
    EXPECT_EQ (relative (synth.mainOscFolderList), "Factory/Main Osc/Analog|User/Main Osc/Mine|DLC/Main Osc/Extra");
    EXPECT_EQ (relative (synth.samplerFolderList), "Factory/Sampler Osc/Keys|User/Sampler Osc/Imported");
}

TEST_F (PyxSynthFolderLists, RebuildingPicksUpNewSampleFoldersAndDropsRemovedOnes)
{
    createFiles ({ "User/Sampler Osc/Old/a.wav" });
    PyxSynth synth;
    ASSERT_EQ (relative (synth.samplerFolderList), "User/Sampler Osc/Old");

    // The tree changes behind the synth's back, so the list can follow only through the rebuild
    // call.
    ASSERT_TRUE (waves.getChildFile ("User/Sampler Osc/Old").deleteRecursively());
    createFiles ({ "User/Sampler Osc/New/a.wav" });
    synth.rebuildSamplerFolderList();

    EXPECT_EQ (relative (synth.samplerFolderList), "User/Sampler Osc/New");
    EXPECT_TRUE (synth.mainOscFolderList.isEmpty());
}
