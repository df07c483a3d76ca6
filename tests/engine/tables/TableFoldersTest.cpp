/*
 * Builds small folder trees on disk and checks which folders the browser lists contain and in what
 * order. The fixture supplies the tree's root, creates the files and joins a list into one string
 * of relative paths, so a single comparison covers content, order and duplicates. Further tests
 * call the underlying search directly with patterns, a missing folder and links that form cycles.
 */
#include "engine/tables/TableFolders.h"

#include "support/WavesTreeFixture.h"

#include <gtest/gtest.h>

using TableFoldersTest = pyx::test::WavesTreeFixture;

TEST_F (TableFoldersTest, FolderFunctionsNameTheTreeWithoutCreatingIt)
{
    EXPECT_EQ (getWavesFolder(), waves);
    EXPECT_EQ (getUserMainOscFolder(), waves.getChildFile ("User/Main Osc"));
    EXPECT_EQ (getUserSamplerOscFolder(), waves.getChildFile ("User/Sampler Osc"));
    EXPECT_FALSE (waves.exists());
}

TEST_F (TableFoldersTest, SamplerListSortsNaturallyByBankAndDropsCollectedSampleFolders)
{
    createFiles ({ "DLC/Sampler Osc/000/a.wav",
                   "User/Sampler Osc/AAA/a.wav",
                   "Factory/Sampler Osc/Pads 10/a.wav",
                   "Factory/Sampler Osc/Pads 2/a.WAV",
                   "Factory/Sampler Osc/pads 3/a.Aiff",
                   "Factory/Sampler Osc/-Dash/a.aif",
                   "Factory/Sampler Osc/.hidden/a.wave",
                   "Factory/Sampler Osc/Text Only/readme.txt",
                   "Factory/Sampler Osc/Parent/Child/a.wav",
                   "Factory/Sampler Osc/Patches/Keys.MSPr",
                   "Factory/Sampler Osc/Patches/Keys.samples/a.wav",
                   "Factory/Sampler Osc/Loose.SAMPLES/a.wav",
                   "Factory/Sampler Osc/samples/a.wav",
                   "Factory/Sampler Osc/My samples/a.wav" });

    juce::Array<juce::File> list { waves }; // emptied first
    buildSamplerFolderList (list);

    // Banks come as Factory, User, DLC, whatever the names inside them. Numbers sort by value and
    // case is ignored, giving 2, 3, 10. Keys.samples and Loose.SAMPLES are dropped for their
    // ending, while "samples" and "My samples" stay. Parent is listed although its audio lies one
    // level down.
    EXPECT_EQ (relative (list),
               "Factory/Sampler Osc/-Dash|Factory/Sampler Osc/.hidden|Factory/Sampler Osc/My samples"
               "|Factory/Sampler Osc/Pads 2|Factory/Sampler Osc/pads 3|Factory/Sampler Osc/Pads 10"
               "|Factory/Sampler Osc/Parent|Factory/Sampler Osc/Parent/Child|Factory/Sampler Osc/Patches"
               "|Factory/Sampler Osc/samples"
               "|User/Sampler Osc/AAA"
               "|DLC/Sampler Osc/000");
}

TEST_F (TableFoldersTest, MainOscListDropsOnlyFoldersNamedExactlyHD)
{
    createFiles ({ "Factory/Main Osc/Analog/t.wav",
                   "Factory/Main Osc/Analog/HD/t.wav",
                   "Factory/Main Osc/3D/HD/v.wav",
                   "Factory/Main Osc/Digital/hd/u.wav",
                   "Factory/Main Osc/Odd.samples/w.wav",
                   "Factory/Sampler Osc/Elsewhere/a.wav",
                   "User/Main Osc/Imported/x.wav",
                   "DLC/Main Osc/Pack/y.aif" });

    juce::Array<juce::File> list;
    buildMainOscFolderList (list);

    // 3D has audio only inside its HD folder and is listed all the same, while HD itself is not.
    // The lower-case "hd" is an ordinary folder here.
    EXPECT_EQ (relative (list),
               "Factory/Main Osc/3D|Factory/Main Osc/Analog|Factory/Main Osc/Digital|Factory/Main Osc/Digital/hd"
               "|Factory/Main Osc/Odd.samples|User/Main Osc/Imported|DLC/Main Osc/Pack");
}

TEST_F (TableFoldersTest, FindFoldersWithFilesMatchesBothPatternsIgnoringCase)
{
    createFiles ({ "Bank/Text Only/readme.TXT", "Bank/Texts/notes.md", "Bank/Other/readme.txt" });
    const auto bank = waves.getChildFile ("Bank");

    juce::Array<juce::File> result { bank };
    // Texts fits the folder pattern but has no matching file, and Other has the file but not the
    // name, so one folder is left.
    findFoldersWithFiles (result, bank, "*.txt;*.csv", "text*");
    EXPECT_EQ (relative (result), "Bank/Text Only");

    // The result still holds the previous match, so a missing folder must empty it and not just
    // add nothing.
    findFoldersWithFiles (result, waves.getChildFile ("Missing"), browserFilePattern, "*");
    EXPECT_TRUE (result.isEmpty());
}

TEST_F (TableFoldersTest, LinkCyclesEndTheSearchAndEveryFolderIsFoundOnce)
{
    createFiles ({ "Bank/Pads/a.wav" });
    const auto bank = waves.getChildFile ("Bank");
    // Back leads up to Bank and Self to Pads, so following links without remembering visited
    // folders would give Pads/Back/Pads/Back and so on without end.
    ASSERT_TRUE (bank.createSymbolicLink (bank.getChildFile ("Pads/Back"), true));
    ASSERT_TRUE (bank.getChildFile ("Pads").createSymbolicLink (bank.getChildFile ("Pads/Self"), true));

    juce::Array<juce::File> result;
    findFoldersWithFiles (result, bank, browserFilePattern, "*");
    EXPECT_EQ (relative (result), "Bank/Pads");
}
