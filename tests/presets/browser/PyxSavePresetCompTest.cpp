/*
 * Drives the save dialog through its own buttons and checks the files it writes and the metadata
 * it gathers. The fixture writes one factory preset, scans it and opens the dialog, so a test
 * starts with the dialog showing. From there a test either saves under a name and watches the user
 * folder, or makes the factory entry current and reads back what the dialog took from it. Button
 * clicks are posted to the message loop, so their effects show only after the loop has run.
 */
#include "presets/browser/PyxSavePresetComp.h"

#include "core/PyxAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/PresetBarRig.h"
#include "support/PresetFiles.h"
#include "ui/skin/LayoutApplier.h"
#include "ui/skin/SkinImages.h"

#include <gtest/gtest.h>

namespace
{
class PyxSavePresetCompTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pyx::test::writeCurrentLayoutPreset (rig.soundPresets.getChildFile ("Factory/Bank A/Lead1.SndPr"),
                                             { { "categories", "Lead" }, { "genres", "Pop;Rock" }, { "author", "Ann" } });
        // The argument matches the presets on disk: 1 here, and 0 in the test that deletes this
        // file.
        ASSERT_TRUE (rig.rescan (1));
        openDialog();
    }

    // Waits until the dialog shows. A failed ASSERT leaves only this helper, so a calling test
    // would run on after it.
    void openDialog()
    {
        rig.bar->saveAsPresetButton.triggerClick();
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.isVisible(); }));
    }

    // Runs the loop for a fixed time instead of waiting for a result, because a save can end in
    // two ways: the dialog closes, or the overwrite question appears. Callers check for the one
    // they expect.
    void saveAs (const juce::String& name)
    {
        dialog.nameEditor.setText (name);
        dialog.saveButton.triggerClick();
        pyx::test::runMessageLoopFor (50);
    }

    pyx::test::PresetBarRig rig;
    // Refers into the rig, so it must be declared after it: members are initialised in the order
    // of declaration.
    PyxSavePresetComp& dialog = rig.bar->saveDialog;
    const juce::File saved = rig.soundPresets.getChildFile ("User/User Presets/abc.SndPr");
};
} // namespace

TEST_F (PyxSavePresetCompTest, ANameSavesIntoTheUserFolderAndAgainAsksBeforeReplacing)
{
    ASSERT_TRUE (dialog.isVisible());
    // The slash and the colon are dropped from the name, so this writes abc.SndPr, and saving
    // "abc" later meets the same file.
    saveAs ("a/b:c");
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return saved.existsAsFile(); }));
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_FALSE (rig.bar->saveContainer.isVisible());

    // Dated back to January 2001 (months count from 0), so that a rewrite shows in the year alone,
    // however coarse the file system's time stamps are.
    saved.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0));
    openDialog();
    saveAs ("abc");
    ASSERT_TRUE (dialog.confirmOverwrite.isVisible()) << "saving the same name again asks";

    dialog.confirmOverwrite.confirmCancelButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! dialog.confirmOverwrite.isVisible(); }));
    EXPECT_TRUE (dialog.isVisible()) << "no keeps the dialog open";
    EXPECT_EQ (saved.getLastModificationTime().getYear(), 2001);

    // Both clicks are queued before the loop runs and arrive in this order, so the question is up
    // by the time its save button is pressed.
    dialog.saveButton.triggerClick();
    dialog.confirmOverwrite.confirmSaveButton.triggerClick();
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return saved.getLastModificationTime().getYear() > 2001; }))
        << "yes rewrites the file";
    EXPECT_FALSE (dialog.isVisible());
}

TEST_F (PyxSavePresetCompTest, ASaveCarriesTheChosenCategoryAndTheCurrentEntrysTags)
{
    auto& library = *rig.processor->presetsList;
    // The open dialog follows the current entry: name and category are filled in without opening
    // it again.
    library.setCurrentPreset (library.getAllPresets().getFirst());
    ASSERT_EQ (dialog.nameEditor.getText(), "Lead1");
    ASSERT_EQ (dialog.categoryBox.getText(), "Lead");

    // No change callback runs, so the category below has to come from the text of the box itself.
    dialog.categoryBox.setText ("Pad", juce::dontSendNotification);
    const auto metadata = dialog.getMetadata();
    EXPECT_EQ (metadata.category, "Pad");
    EXPECT_EQ (metadata.genres, juce::StringArray ({ "Pop", "Rock" }));
    EXPECT_EQ (metadata.author, "Ann");
}

TEST_F (PyxSavePresetCompTest, AnEntryDroppedByARescanIsNoLongerUsed)
{
    auto& library = *rig.processor->presetsList;
    library.setCurrentPreset (library.getAllPresets().getFirst());
    ASSERT_EQ (dialog.getMetadata().author, "Ann");

    // With its file gone the entry falls out of the library at the next scan, though it was the
    // current one.
    library.getAllPresets().getFirst()->file.deleteFile();
    ASSERT_TRUE (rig.rescan (0));

    EXPECT_TRUE (dialog.getMetadata().author.isEmpty()) << "the author of an entry the library let go";
    EXPECT_EQ (dialog.getMetadata().genres, juce::StringArray ({ "Pop", "Rock" })) << "the tags chosen stay";
}

TEST_F (PyxSavePresetCompTest, TagsChosenForANewFileLeaveTheFactoryEntryUntouched)
{
    auto& library = *rig.processor->presetsList;
    const auto factory = library.getAllPresets().getFirst();
    // Kept for the last check: the tags edited below start out as those of this entry.
    const auto factoryText = factory->file.loadFileAsString();
    library.setCurrentPreset (factory);

    auto& genres = *dialog.tagEditor.findColumn ("Genres");
    // Row 0 is not one of the values, so a value sits one row below its index.
    genres.clickRow (1 + genres.getValues().indexOf ("Rock"));
    ASSERT_EQ (dialog.categoryBox.getText(), "Lead");
    dialog.clearTagsButton.triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_TRUE (dialog.getMetadata().genres.isEmpty());
    EXPECT_TRUE (dialog.getMetadata().category.isEmpty()) << "clearing the tags clears the category too";
    EXPECT_TRUE (dialog.categoryBox.getText().isEmpty());
    // Nothing is chosen after the clearing, so this click leaves Pop as the only genre in the
    // saved file.
    genres.clickRow (1 + genres.getValues().indexOf ("Pop"));

    saveAs ("Mine");
    const auto mine = rig.soundPresets.getChildFile ("User/User Presets/Mine.SndPr");
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return mine.existsAsFile(); }));
    EXPECT_TRUE (mine.loadFileAsString().contains ("genres=\"Pop\""));
    EXPECT_FALSE (mine.loadFileAsString().contains ("categories=\"Lead\""));
    EXPECT_TRUE (mine.loadFileAsString().contains ("author=\"Ann\""));
    EXPECT_EQ (factory->file.loadFileAsString(), factoryText);
}

// The titles are visible labels that a skin places by name.
TEST_F (PyxSavePresetCompTest, TheTitlesAreLabelsASkinPlacesByName)
{
    const std::pair<const char*, const char*> titles[] = {
        { "saveAsSubCategoryLabel", "SUB CATEGORY" }, { "saveAsGenresLabel", "GENRE" },
        { "saveAsUserTagsLabel", "USER TAGS" },       { "saveAsSaveAPresetLabel", "SAVE A PRESET" },
        { "saveAsPresetNameLabel", "PRESET NAME" },   { "saveAsCategoryLabel", "CATEGORY" },
    };
    // Gives null both when no child has the name and when the child is not a label. The cast on
    // the last return gives both returns one type, which the deduced return type needs.
    const auto labelNamed = [&] (const juce::String& name)
    {
        for (auto* child : dialog.getChildren())
            if (child->getName() == name)
                return dynamic_cast<juce::Label*> (child);

        return static_cast<juce::Label*> (nullptr);
    };

    for (const auto& [name, text] : titles)
    {
        auto* label = labelNamed (name);
        ASSERT_NE (label, nullptr) << name;
        EXPECT_EQ (label->getText(), text);
        EXPECT_TRUE (label->isVisible()) << name;
    }

    const auto layout = juce::parseXML ("<layout><e name=\"saveAsGenresLabel\" x=\"10\" y=\"20\" w=\"80\" h=\"14\"/></layout>");
    SkinImages images;
    applyLayoutToChildren (dialog, *layout, juce::File(), images, 0, 1.0f);
    EXPECT_EQ (labelNamed ("saveAsGenresLabel")->getBounds(), juce::Rectangle<int> (10, 20, 80, 14));
}
