/*
 * Drives the folder popup and the map-around dialog through real button clicks and checks what
 * they answer and what they leave on disk. The fixture opens a popup on a root inside a temporary
 * folder and waits for its folder scan before a test reads the list. Clicks and change messages
 * arrive through the message loop, so the helpers run it after each step. The popup tests follow
 * one life cycle: a folder made in the popup is removed again unless OK chooses it. The dialog
 * test needs no folders and checks one message per answer.
 */
#include "ui/multisampler/MultisamplerMapAroundRootKeysDialogueComponent.h"
#include "ui/multisampler/PyxCopyMultiSamplesPopUp.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct MessageCounter : juce::ChangeListener
{
    // The count lives in the test, so it must outlive the listener.
    explicit MessageCounter (int& c) : count (c) {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int& count;
};

struct FolderPopUp : public ::testing::Test
{
    // The form is chosen before the popup opens. On return the root exists and its scan is over,
    // so the list can be read at once.
    std::unique_ptr<PyxCopyMultiSamplesPopUp> open (const juce::File& root, bool savePatchForm)
    {
        root.createDirectory();
        auto popup = std::make_unique<PyxCopyMultiSamplesPopUp> (root);
        popup->showForm (savePatchForm);
        popup->open();
        settle (*popup);
        return popup;
    }

    static void settle (PyxCopyMultiSamplesPopUp& popup)
    {
        // The scan ends first, then the loop runs a little longer so that messages still queued at
        // its end are handled too.
        pyx::test::runMessageLoopUntil ([&] { return ! popup.isScanning(); });
        pyx::test::runMessageLoopFor (60);
    }

    static void press (juce::Button& button)
    {
        // triggerClick only posts the click; without running the loop the button's handler would
        // not have been called yet.
        button.triggerClick();
        pyx::test::runMessageLoopFor (20);
    }

    static juce::StringArray items (const PyxCopyMultiSamplesPopUp& popup)
    {
        juce::StringArray texts;

        for (int i = 0; i < popup.folderComboBox.getNumItems(); ++i)
            texts.add (popup.folderComboBox.getItemText (i));

        return texts;
    }

    juce::TemporaryFile base;
    // Built from base, so it has to be declared after it.
    juce::File samplerFolder { base.getFile().getChildFile ("Sampler Osc") };
};

TEST_F (FolderPopUp, AnImportedRootComesFirstAndGeneralIsChosen)
{
    const auto imported = samplerFolder.getChildFile ("Imported");
    imported.getChildFile ("Drums").createDirectory();
    imported.getChildFile ("General").createDirectory();
    imported.getChildFile ("notes.txt").create();
    auto popup = open (imported, false);

    // This root offers itself first under its own name, then its folders; notes.txt is a plain
    // file and stays out.
    EXPECT_EQ (items (*popup).joinIntoString (","), "Imported,Drums,General");
    EXPECT_EQ (popup->folderComboBox.getText(), "General");

    press (popup->yesButton);
    EXPECT_TRUE (popup->accepted);
    EXPECT_EQ (popup->chosenFolderPath, imported.getChildFile ("General").getFullPathName());
}

TEST_F (FolderPopUp, AnEmptyRootOffersNothingAndOkWaitsForAFolderAndAName)
{
    auto popup = open (samplerFolder.getChildFile ("Multisample"), true);
    // The root exists by now, since open creates it, but unlike Imported above it is not offered
    // itself.
    EXPECT_EQ (popup->folderComboBox.getNumItems(), 0);
    int messages = 0;
    MessageCounter counter { messages };
    popup->addChangeListener (&counter);

    press (popup->okButton);
    EXPECT_EQ (messages, 0);

    // This folder is made on disk without the popup's help, so the popup is opened again to scan
    // for it.
    samplerFolder.getChildFile ("Multisample/General").createDirectory();
    popup->open();
    settle (*popup);
    press (popup->okButton);
    EXPECT_EQ (messages, 0) << "no patch name yet";

    // With a folder chosen and a name typed, the same press that was ignored twice now sends its
    // one message.
    popup->nameEditor.setText ("Strings");
    press (popup->okButton);
    EXPECT_EQ (messages, 1);
    EXPECT_EQ (popup->getPatchName(), "Strings");
    // The counter was declared after the popup and is destroyed before it, so it has to be taken
    // off the popup first.
    popup->removeChangeListener (&counter);
}

TEST_F (FolderPopUp, AFolderMadeHereStaysOnlyWhenChosen)
{
    const auto root = samplerFolder.getChildFile ("Multisample");
    root.getChildFile ("General").createDirectory();
    auto popup = open (root, true);

    popup->createNewFolder ("A");
    settle (*popup);
    EXPECT_TRUE (root.getChildFile ("A").isDirectory());
    EXPECT_EQ (popup->folderComboBox.getText(), "A");

    // One folder made here is kept at a time: making B deletes A, and the new folder becomes the
    // chosen one.
    popup->createNewFolder ("B");
    settle (*popup);
    EXPECT_FALSE (root.getChildFile ("A").exists()) << "the first folder made here goes";
    EXPECT_EQ (popup->folderComboBox.getText(), "B");

    // Cancel drops the folder made since the popup was opened and hides the popup.
    press (popup->cancelButton);
    EXPECT_FALSE (root.getChildFile ("B").exists());
    EXPECT_FALSE (popup->isVisible());

    // Opening again starts anew: this time OK chooses the folder made here, which is what lets it
    // stay on disk.
    popup->open();
    settle (*popup);
    popup->createNewFolder ("Keep");
    settle (*popup);
    popup->nameEditor.setText ("Pad");
    press (popup->okButton);
    EXPECT_TRUE (root.getChildFile ("Keep").isDirectory());
    EXPECT_EQ (popup->chosenFolderPath, root.getChildFile ("Keep").getFullPathName());
}

// A folder removed here leaves the list with it, whether a taken name or an
// OK on another folder removed it, so no answer can choose a folder that is gone.
TEST_F (FolderPopUp, AFolderRemovedHereIsNoLongerOffered)
{
    const auto root = samplerFolder.getChildFile ("Multisample");
    root.getChildFile ("General").createDirectory();
    auto popup = open (root, true);

    popup->createNewFolder ("A");
    settle (*popup);
    ASSERT_EQ (items (*popup).joinIntoString (","), "A,General");
    // General is on disk already, so nothing new is made, yet A still goes and General becomes the
    // choice.
    popup->createNewFolder ("General");
    settle (*popup);
    EXPECT_FALSE (root.getChildFile ("A").exists());
    EXPECT_EQ (items (*popup).joinIntoString (","), "General") << "a taken name";
    EXPECT_EQ (popup->folderComboBox.getText(), "General");

    popup->createNewFolder ("B");
    settle (*popup);
    // The box's listeners are not told of this choice, so OK must answer with what the box holds
    // when it is pressed.
    popup->folderComboBox.setSelectedItemIndex (items (*popup).indexOf ("General"), juce::dontSendNotification);
    popup->nameEditor.setText ("Pad");
    press (popup->okButton);
    EXPECT_FALSE (root.getChildFile ("B").exists());
    EXPECT_EQ (popup->chosenFolderPath, root.getChildFile ("General").getFullPathName());
    // Pressing OK removed B, so the list is read only after any new scan has ended.
    settle (*popup);
    EXPECT_EQ (items (*popup).joinIntoString (","), "General") << "an OK on another folder";
}

// The folder button toggles and is all: no answer, no folder work.
TEST_F (FolderPopUp, TheFolderButtonTogglesAndAnswersNothing)
{
    const auto root = samplerFolder.getChildFile ("Multisample");
    root.getChildFile ("General").createDirectory();

    for (const auto savePatchForm : { true, false })
    {
        auto popup = open (root, savePatchForm);
        int messages = 0;
        MessageCounter counter { messages };
        popup->addChangeListener (&counter);
        auto& button = popup->folderButton;
        ASSERT_EQ (button.getParentComponent(), popup.get());
        EXPECT_EQ (button.getName(), "MultisamplerSavePatchDialogFolderComboBox");
        EXPECT_TRUE (button.isVisible());
        EXPECT_EQ (button.getButtonText(), "");
        // JUCE draws children in index order, so the lower index lies underneath.
        EXPECT_LT (popup->getIndexOfChildComponent (&button), popup->getIndexOfChildComponent (&popup->folderComboBox))
            << "behind the folder list";

        press (button);
        EXPECT_TRUE (button.getToggleState());
        press (button);
        EXPECT_FALSE (button.getToggleState());
        EXPECT_EQ (messages, 0);
        EXPECT_TRUE (popup->isVisible());
        EXPECT_FALSE (popup->accepted);
        EXPECT_EQ (items (*popup).joinIntoString (","), "General");
        popup->removeChangeListener (&counter);
    }
}

TEST_F (FolderPopUp, ATypedFolderNameStaysInsideTheRoot)
{
    const auto root = samplerFolder.getChildFile ("Multisample");
    auto popup = open (root, true);

    // Read as a path from the root, "../../Escape" would land two levels up, directly in the
    // temporary base folder. The other names would give the parent folder, the file system's root
    // and a nested folder.
    for (const auto* typed : { "../../Escape", "..", "/", "sub/dir" })
    {
        popup->createNewFolder (typed);
        settle (*popup);

        // A typed name may lead to no folder at all. If one is made, its parent must be the root
        // itself, so "sub/dir" may not nest either.
        if (popup->folders.getCreatedFolder() != juce::File())
            EXPECT_EQ (popup->folders.getCreatedFolder().getParentDirectory(), root) << typed;
    }

    EXPECT_FALSE (samplerFolder.getChildFile ("Escape").exists());
    EXPECT_FALSE (base.getFile().getChildFile ("Escape").exists());
}

TEST (MapAroundDialogTest, EachAnswerSendsOneMessageAndHides)
{
    MultisamplerMapAroundRootKeysDialogueComponent dialog;
    int messages = 0;
    MessageCounter counter { messages };
    dialog.addChangeListener (&counter);

    // Both answers run on one dialog, so the second round also shows that it can be asked again
    // after hiding.
    for (auto [button, answer] : { std::pair { &dialog.mapAroundButton, true }, std::pair { &dialog.spreadButton, false } })
    {
        dialog.askFor (2);
        EXPECT_TRUE (dialog.isVisible());
        button->triggerClick();
        pyx::test::runMessageLoopFor (20);
        EXPECT_FALSE (dialog.isVisible());
        EXPECT_EQ (dialog.mapAroundRootKeys, answer);
        // The dialog keeps the slot it was asked for, so whoever hears the message can read both
        // the answer and the slot from it.
        EXPECT_EQ (dialog.slot, 2);
    }

    EXPECT_EQ (messages, 2);
    dialog.removeChangeListener (&counter);
}
} // namespace
