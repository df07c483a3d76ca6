/*
 * Tests saving a sound from a running processor: what the file contains, what the preset manager
 * and the library report afterwards, and what happens when the write fails. The plain write
 * produces just the file, while the full save also makes it the current preset and clears the
 * modified mark. The manager follows at once, but the library's entry appears only after the
 * message loop has run. The remaining tests cover the steps before a save: keeping an existing
 * header, turning a typed name into a file and asking about external oscillator files.
 */
#include "presets/PresetSaving.h"

#include "core/PyxAudioProcessor.h"
#include "engine/tables/TableFolders.h"
#include "presets/PresetDocument.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/PresetFiles.h"

#include <gtest/gtest.h>

namespace
{
using pyx::presets::saveSoundPreset;

PresetMetadata leadMetadata (int rating)
{
    // Each field has a value of its own, so a mix-up between two attributes shows. The rating is
    // left to the caller, because 0 leaves its attribute out of the file.
    PresetMetadata metadata;
    metadata.category = "Lead";
    metadata.subCategories = { "Mono" };
    metadata.genres = { "Pop", "Rock" };
    metadata.userTags = { "warm" };
    metadata.author = "Ann";
    metadata.rating = rating;
    return metadata;
}

class PresetSavingTest : public ::testing::Test
{
protected:
    // Removes the whole presets folder, so that no test finds the files of the one before.
    void TearDown() override { soundPresets.deleteRecursively(); }

    bool waitForCurrentEntry (const juce::File& file)
    {
        return pyx::test::runMessageLoopUntil ([&]
        {
            // The local pointer holds the entry while its file is compared, and there may be no
            // current entry yet.
            const auto current = processor->presetsList->getCurrentPreset();
            return current != nullptr && current->file == file;
        });
    }

    // Must stay ahead of the manager, which is a reference into this processor: members are
    // initialised in the order of their declaration.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    PluginPresetManager& manager = processor->getPresetManager();
    const juce::File soundPresets = PyxAudioProcessor::getSoundPresetsFolder();
    // The folder below User is the bank, so this file is expected to read back with the bank User
    // Presets.
    const juce::File target = soundPresets.getChildFile ("User/User Presets/Saved.SndPr");
};
} // namespace

TEST_F (PresetSavingTest, ASavedFileCarriesTheHeaderAndBecomesTheCurrentEntry)
{
    // Set first, so that the cleared mark further down is the work of the save and not the initial
    // state.
    manager.setHasBeenModified (true);
    ASSERT_TRUE (saveSoundPreset (*processor, target, leadMetadata (3)));

    const auto root = pyx::presets::readWholeDocument (target);
    ASSERT_NE (root, nullptr);
    // Compares the order of the attributes as well as their names.
    EXPECT_EQ (pyx::test::attributeNamesOf (*root),
               juce::StringArray ({ "layout", "genres", "userTags", "subCategories", "categories", "author", "rating",
                                    "outerHeaderOnly" }));
    EXPECT_NE (root->getChildByName ("pluginParameters"), nullptr);

    const OnePreset saved (target, soundPresets);
    EXPECT_FALSE (saved.oldLayout);
    EXPECT_EQ (saved.genres, juce::StringArray ("Pop", "Rock"));
    EXPECT_EQ (saved.userTags, juce::StringArray ("warm"));
    EXPECT_EQ (saved.subCategories, juce::StringArray ("Mono"));
    EXPECT_EQ (saved.categories, juce::StringArray ("Lead"));
    EXPECT_EQ (saved.author, juce::StringArray ("Ann"));
    EXPECT_EQ (saved.rating, 3);
    EXPECT_EQ (saved.bank, juce::StringArray ("User Presets"));

    EXPECT_EQ (manager.getCurrentPresetFile(), target);
    EXPECT_FALSE (manager.getHasBeenModified());
    EXPECT_TRUE (waitForCurrentEntry (target));

    // Saves over the file that has three stars, so the old rating must disappear and not merely
    // stay unwritten.
    ASSERT_TRUE (saveSoundPreset (*processor, target, leadMetadata (0)));
    EXPECT_FALSE (pyx::presets::readRootStartTag (target)->hasAttribute ("rating")) << "no stars, no rating";
}

TEST_F (PresetSavingTest, AFailedWriteIsReportedAndKeepsTheModifiedMark)
{
    const auto notAFolder = soundPresets.getChildFile ("User/Taken");
    ASSERT_TRUE (notAFolder.getParentDirectory().createDirectory());
    // A plain file now stands where the target's folder would have to be, so the write fails
    // whatever rights the test runs with.
    ASSERT_TRUE (notAFolder.replaceWithText ("a file where the folder would go"));

    manager.setHasBeenModified (true);
    const auto before = manager.getCurrentPresetFile();
    EXPECT_FALSE (saveSoundPreset (*processor, notAFolder.getChildFile ("x.SndPr"), leadMetadata (2)));
    EXPECT_TRUE (manager.getHasBeenModified());
    EXPECT_EQ (manager.getCurrentPresetFile(), before);
}

TEST_F (PresetSavingTest, AHeaderLargerThanTheStartTagReadIsSavedAndReadBackWhole)
{
    auto metadata = leadMetadata (1);

    // Each tag adds eight characters and a separator. Together with "warm" the joined text has 4 +
    // 1000 * 9 = 9004 characters, which is over the 8192 asserted below.
    for (int i = 0; i < 1000; ++i)
        metadata.userTags.add ("tag-" + juce::String (i).paddedLeft ('0', 4));

    ASSERT_GT (metadata.userTags.joinIntoString (";").length(), 8192);
    ASSERT_TRUE (pyx::presets::writeSoundPreset (*processor, target, metadata));

    const auto root = pyx::presets::readWholeDocument (target);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("userTags"), metadata.userTags.joinIntoString (";"));
}

TEST_F (PresetSavingTest, SavingOverAFileTheLibraryDoesNotKnowKeepsItsHeader)
{
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pyx-outside-save.SndPr");
    ASSERT_TRUE (pyx::presets::writeSoundPreset (*processor, outside, leadMetadata (4)));
    // The plain write has not told the library about the file, so there is no current entry whose
    // values could be used.
    ASSERT_EQ (processor->presetsList->getCurrentPreset(), nullptr);

    // The values can therefore only come from the header in the file itself. Four stars and both
    // genres must survive the second save.
    const auto metadata = pyx::presets::metadataForResave (*processor->presetsList, outside);
    EXPECT_TRUE (saveSoundPreset (*processor, outside, metadata));

    const OnePreset saved (outside, soundPresets);
    EXPECT_EQ (saved.rating, 4);
    EXPECT_EQ (saved.author, juce::StringArray ("Ann"));
    EXPECT_EQ (saved.genres, juce::StringArray ("Pop", "Rock"));
    outside.deleteFile();
}

TEST_F (PresetSavingTest, ATypedNameSavesIntoUserPresetsUnlessNothingIsLeftOfIt)
{
    const auto userPresets = soundPresets.getChildFile ("User/User Presets");

    // Spaces at the ends and slashes are dropped, so "a/b" becomes "ab". Where nothing usable
    // remains, as with ".." or "/", the result is an empty File and not a file that consists of
    // the extension alone.
    for (const auto& [typed, fileName] : std::vector<std::pair<juce::String, juce::String>> {
             { "Pad", "Pad.SndPr" }, { "  Warm Pad ", "Warm Pad.SndPr" }, { "a/b", "ab.SndPr" },
             { "", "" }, { "   ", "" }, { "..", "" }, { "/", "" } })
    {
        const auto file = pyx::presets::userPresetFileFor (soundPresets, typed, ".SndPr");
        EXPECT_EQ (file, fileName.isEmpty() ? juce::File() : userPresets.getChildFile (fileName)) << typed;
    }
}

TEST_F (PresetSavingTest, OnlyOscillatorFilesOutsideTheWavesFolderAreOfferedForCopying)
{
    const auto external = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pyx-external.wav");
    external.replaceWithText ("x");
    // Two main slots and one sampler slot point outside the waves folder, but the file of main
    // slot 2 does not exist.
    processor->synth.mainOscFiles.set (1, external.getFullPathName());
    processor->synth.mainOscFiles.set (2, external.getFullPathName() + ".gone");
    processor->synth.samplerOscFiles.set (0, external.getFullPathName());

    // The missing file is left out. Sampler slot 0 is reported as 3, so the sampler slots are
    // numbered after main slots 0 to 2.
    EXPECT_EQ (pyx::presets::findExternalOscillatorFiles (processor->synth, getWavesFolder()), juce::Array<int> ({ 1, 3 }));

    int questions = 0;
    bool saved = false;
    // One question covers both external files. The answer is given within the call, so the
    // counters can be checked directly after it, and declining still saves the sound.
    pyx::presets::saveSoundPresetAskingToCopy (*processor, target, leadMetadata (1), [&] (bool ok) { saved = ok; },
                                               [&] (std::function<void (bool)> answer)
                                               {
                                                   ++questions;
                                                   answer (false);
                                               });
    EXPECT_EQ (questions, 1);
    EXPECT_TRUE (saved);
    EXPECT_TRUE (pyx::presets::readWholeDocument (target)->getChildByName ("pluginParameters")
                     ->getStringAttribute ("mainOscsFiles").contains (external.getFullPathName()))
        << "declined: the state keeps the external path";
    external.deleteFile();
}
