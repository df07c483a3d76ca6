/*
 * Runs the pop-up that asks for a target folder: show starts a folder scan, the scan's change
 * callback refills the combo box, and OK or Cancel records the answer and sends a change message.
 * Creating a folder takes a detour through the nested name dialog, whose change message comes back
 * here with the typed text. The folder list object is shared by all these steps, since it scans,
 * creates the typed folder and is told at the end which folder was chosen.
 */
#include "ui/import/PyxCopySamplesPopUp.h"

PyxCopySamplesPopUp::PyxCopySamplesPopUp (const juce::File& rootFolder)
    : folders (rootFolder, "ImportSamplesPopup")
{
    for (auto* button : { &copySampleOkButton, &copySampleCancelButton, &newFolderButton })
        button->addListener (this);

    folderComboBox.setTextWhenNothingSelected ("Select folder...");
    folderComboBox.setTextWhenNoChoicesAvailable ("No folders found...");

    for (auto* child : std::initializer_list<juce::Component*> { &copySampleOkButton, &copySampleCancelButton,
                                                                &folderComboBox, &newFolderButton })
        addAndMakeVisible (child);

    // Set before show can start a scan, so the first result already finds its way into the combo
    // box.
    folders.onChanged = [this] { refreshFolderList(); };
    newFolderDialog.addChangeListener (this);
    newFolderDialog.setName ("MultisamplerSavePatchDialogEnterNewDirectoryDialog");
    // Added without being shown; the dialog appears only on a click on the new-folder button.
    addChildComponent (newFolderDialog);
}

PyxCopySamplesPopUp::~PyxCopySamplesPopUp()
{
    newFolderDialog.removeChangeListener (this);

    for (auto* button : { &copySampleOkButton, &copySampleCancelButton, &newFolderButton })
        button->removeListener (this);
}

void PyxCopySamplesPopUp::show (int slotToUse, const juce::String& sourceFileToCopy)
{
    slot = slotToUse;
    sourceFile = sourceFileToCopy;
    folders.startScanning(); // folders made since the last showing are listed
    setVisible (true);
    toFront (true);
}

void PyxCopySamplesPopUp::refreshFolderList()
{
    folderComboBox.clear (juce::sendNotificationAsync);
    folderPaths.clear();
    int importedId = 0;
    const auto& created = folders.getCreatedFolder();

    for (const auto& entry : folders.getFolders())
    {
        folderPaths.add (entry.getFullPathName());
        // The id is the list size after the add, so ids start at 1 and 0 stays free for "nothing
        // selected". The third folder, for example, has id 3 and its path at index 2.
        folderComboBox.addItem (entry.getFileName(), folderPaths.size());

        if (entry.getFileName() == "Imported")
            importedId = folderPaths.size();
    }

    // "Imported" is the default only until a folder has been created during the showing; from then
    // on the loop below selects the new folder by its name. With neither present, nothing is
    // selected and OK does nothing.
    if (importedId != 0 && created == juce::File())
    {
        folderComboBox.setSelectedId (importedId, juce::sendNotificationAsync);
        return;
    }

    for (int i = 0; i < folderComboBox.getNumItems(); ++i)
        if (created != juce::File() && folderComboBox.getItemText (i) == created.getFileName())
            folderComboBox.setSelectedItemIndex (i, juce::sendNotificationAsync);
}

void PyxCopySamplesPopUp::buttonClicked (juce::Button* button)
{
    if (button == &newFolderButton)
    {
        newFolderDialog.setVisible (true);
        newFolderDialog.toFront (true);
    }
    else if (button == &copySampleOkButton && folderComboBox.getSelectedId() > 0)
    {
        accepted = true;
        // The item index matches the index in folderPaths because refreshFolderList fills both in
        // step. Keep the two adds together.
        const auto index = folderComboBox.getSelectedItemIndex();
        chosenFolder = juce::isPositiveAndBelow (index, folderPaths.size()) ? folderPaths[index] : juce::String();
        folders.endShowing (juce::File (chosenFolder));
        sendChangeMessage();
    }
    else if (button == &copySampleCancelButton)
    {
        accepted = false;
        // The empty file says that no folder was chosen. chosenFolder keeps its former value here,
        // so a listener has to look at accepted first.
        folders.endShowing ({});
        setVisible (false);
        sendChangeMessage();
    }
}

void PyxCopySamplesPopUp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &newFolderDialog)
    {
        // The name has to be read before the editor is cleared; on OK the dialog leaves both the
        // text and the hiding to its owner.
        folders.createTypedFolder (newFolderDialog.nameEditor.getText());
        newFolderDialog.setVisible (false);
        newFolderDialog.nameEditor.clear();
    }
}
