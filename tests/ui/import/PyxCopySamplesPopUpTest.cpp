/*
 * Runs the sample import dialog on a temporary root folder and checks both its list and what is
 * left on disk. The helpers act as a user would and let the message loop run after a click, since
 * clicks and folder scans finish there. The rule behind most of the tests is that a folder made in
 * the dialog is provisional: if it is neither chosen nor filled, it goes again from disk and list.
 */
#include "ui/import/PyxCopySamplesPopUp.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct PyxCopySamplesPopUpTest : public ::testing::Test
{
    PyxCopySamplesPopUpTest() { root.createDirectory(); }

    std::unique_ptr<PyxCopySamplesPopUp> open()
    {
        auto popup = std::make_unique<PyxCopySamplesPopUp> (root);
        popup->show (3, "/outside/kick.wav");
        settle (*popup);
        return popup;
    }

    static void settle (PyxCopySamplesPopUp& popup)
    {
        // Two waits are needed: one until the scan has ended, one for updates still queued after
        // it. If no scan is running, the first returns at once.
        pyx::test::runMessageLoopUntil ([&] { return ! popup.isScanning(); });
        pyx::test::runMessageLoopFor (60);
    }

    // Does not wait for a scan, so a test that checks the list or the disk after a removal calls
    // settle as well.
    static void press (juce::Button& button)
    {
        button.triggerClick();
        pyx::test::runMessageLoopFor (20);
    }

    static void typeFolder (PyxCopySamplesPopUp& popup, const juce::String& name)
    {
        popup.newFolderButton.triggerClick();
        // The click is only delivered while the loop runs. Without this the name would be typed
        // before the inner dialog has opened.
        pyx::test::runMessageLoopFor (10);
        popup.newFolderDialog.nameEditor.setText (name);
        popup.newFolderDialog.okButton.triggerClick();
        settle (popup);
    }

    // Keeps the order of the list, so a comparison checks order and content together.
    static juce::String items (const PyxCopySamplesPopUp& popup)
    {
        juce::StringArray texts;

        for (int i = 0; i < popup.folderComboBox.getNumItems(); ++i)
            texts.add (popup.folderComboBox.getItemText (i));

        return texts.joinIntoString (",");
    }

    juce::TemporaryFile base;
    // Built from base, which must therefore be declared first. createDirectory in the constructor
    // also creates base itself as the parent folder.
    juce::File root { base.getFile().getChildFile ("Main Osc") };
};

TEST_F (PyxCopySamplesPopUpTest, ImportedIsPreselectedAndAnEmptyRootSaysSo)
{
    {
        // This popup is closed before the folders are made, so the next one has to scan afresh.
        auto popup = open();
        EXPECT_EQ (popup->folderComboBox.getNumItems(), 0);
    }

    root.getChildFile ("Imported").createDirectory();
    root.getChildFile ("Bass").createDirectory();
    // A plain file in the root must not be offered: three entries on disk, two in the list.
    root.getChildFile ("notes.txt").replaceWithText ("a file");
    auto popup = open();
    EXPECT_EQ (popup->folderComboBox.getNumItems(), 2);
    EXPECT_EQ (popup->folderComboBox.getText(), "Imported");
}

TEST_F (PyxCopySamplesPopUpTest, OnlyTheLastCreatedFolderSurvivesAndCancelRemovesIt)
{
    root.getChildFile ("Bass").createDirectory();
    auto popup = open();

    typeFolder (*popup, "Drums");
    // Making Loops removes Drums, which is still empty and no longer the latest.
    typeFolder (*popup, "Loops");
    EXPECT_FALSE (root.getChildFile ("Drums").exists());
    EXPECT_TRUE (root.getChildFile ("Loops").isDirectory());
    EXPECT_EQ (popup->folderComboBox.getText(), "Loops");

    popup->copySampleCancelButton.triggerClick();
    settle (*popup);
    EXPECT_FALSE (root.getChildFile ("Loops").exists());
    // Bass was there before the dialog opened, so a cancel must not touch it.
    EXPECT_TRUE (root.getChildFile ("Bass").isDirectory());
    EXPECT_FALSE (popup->accepted);
}

TEST_F (PyxCopySamplesPopUpTest, OkKeepsTheChosenFolderAndAFolderThatHoldsFiles)
{
    root.getChildFile ("Bass").createDirectory();
    auto popup = open();

    typeFolder (*popup, "Loops");
    press (popup->copySampleOkButton);
    EXPECT_TRUE (popup->accepted);
    EXPECT_EQ (popup->chosenFolder, root.getChildFile ("Loops").getFullPathName());
    EXPECT_TRUE (root.getChildFile ("Loops").isDirectory());

    // A folder made now but not chosen goes, unless something was put in it.
    typeFolder (*popup, "Pads");
    // The file makes Pads worth keeping when Keys is created. Keys stays empty and goes once OK is
    // pressed on Bass.
    root.getChildFile ("Pads").getChildFile ("pad.wav").replaceWithText ("x");
    typeFolder (*popup, "Keys");
    popup->folderComboBox.setText ("Bass", juce::sendNotificationSync);
    press (popup->copySampleOkButton);
    EXPECT_EQ (popup->chosenFolder, root.getChildFile ("Bass").getFullPathName());
    EXPECT_TRUE (root.getChildFile ("Pads").isDirectory());
    EXPECT_FALSE (root.getChildFile ("Keys").exists());
}

// A folder removed here leaves the list with it, whichever way it went: a
// taken name typed after it, an OK on another folder or a cancel.
TEST_F (PyxCopySamplesPopUpTest, AFolderRemovedHereIsNoLongerOffered)
{
    root.getChildFile ("Bass").createDirectory();
    // In the first way nothing new is made, as Bass already exists, yet the provisional Drums has
    // to go all the same.
    const std::pair<const char*, std::function<void (PyxCopySamplesPopUp&)>> ways[] = {
        { "a taken name", [] (PyxCopySamplesPopUp& popup) { typeFolder (popup, "Bass"); } },
        { "an OK on another folder", [] (PyxCopySamplesPopUp& popup)
          {
              popup.folderComboBox.setText ("Bass", juce::sendNotificationSync);
              press (popup.copySampleOkButton);
          } },
        { "a cancel", [] (PyxCopySamplesPopUp& popup) { press (popup.copySampleCancelButton); } },
    };

    for (const auto& [way, removeIt] : ways)
    {
        auto popup = open();
        typeFolder (*popup, "Drums");
        // The rounds share one root, so this also shows that the round before left nothing but
        // Bass.
        ASSERT_EQ (items (*popup), "Bass,Drums") << way;

        removeIt (*popup);
        settle (*popup);
        EXPECT_FALSE (root.getChildFile ("Drums").exists()) << way;
        EXPECT_EQ (items (*popup), "Bass") << way;
    }
}

TEST_F (PyxCopySamplesPopUpTest, ATypedNameStaysALegalFolderInsideTheRoot)
{
    // Slashes are dropped, not followed: "../../escape" loses two of them and becomes
    // "....escape", one ordinary folder name. Outer blanks are trimmed, and input that leaves no
    // usable name, such as ".." or "/", gives no folder.
    const std::pair<juce::String, juce::String> cases[] = {
        { "Drums", "Drums" }, { "../../escape", "....escape" }, { "a/b", "ab" }, { "  Loops  ", "Loops" },
        { "..", "" }, { "", "" }, { "/", "" },
    };

    for (const auto& [typed, made] : cases)
    {
        const auto folder = MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::folderForTypedName (root, typed);
        // A default File means the name was refused. It is turned into an empty text so that both
        // outcomes fit the same column.
        EXPECT_EQ (folder == juce::File() ? juce::String() : folder.getFileName(), made) << typed;

        // The name alone would not show where the folder lies, so its parent must be the root
        // itself.
        if (folder != juce::File())
            EXPECT_EQ (folder.getParentDirectory(), root) << typed;
    }
}
} // namespace
