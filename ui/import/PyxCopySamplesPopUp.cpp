#include "ui/import/PyxCopySamplesPopUp.h"

PyxCopySamplesPopUp::PyxCopySamplesPopUp (const juce::File& rootFolder)
    : root (rootFolder)
{
    for (auto* button : { &copySampleOkButton, &copySampleCancelButton, &newFolderButton })
        button->addListener (this);

    folderComboBox.setTextWhenNothingSelected ("Select folder...");
    folderComboBox.setTextWhenNoChoicesAvailable ("No folders found...");

    for (auto* child : std::initializer_list<juce::Component*> { &copySampleOkButton, &copySampleCancelButton,
                                                                &folderComboBox, &newFolderButton })
        addAndMakeVisible (child);

    folderList.setIgnoresHiddenFiles (true);
    folderList.setDirectory (root, true, false);
    folderList.refresh();
    folderList.addChangeListener (this);
    newFolderDialog.addChangeListener (this);
    newFolderDialog.setName ("MultisamplerSavePatchDialogEnterNewDirectoryDialog");
    addChildComponent (newFolderDialog);
}

PyxCopySamplesPopUp::~PyxCopySamplesPopUp()
{
    newFolderDialog.removeChangeListener (this);
    folderList.removeChangeListener (this);
    scanThread.stopThread (1000);

    for (auto* button : { &copySampleOkButton, &copySampleCancelButton, &newFolderButton })
        button->removeListener (this);
}

void PyxCopySamplesPopUp::show (int slotToUse, const juce::String& sourceFileToCopy)
{
    slot = slotToUse;
    sourceFile = sourceFileToCopy;
    folderList.refresh(); // folders made since the last showing are listed
    scanThread.startThread (juce::Thread::Priority::low);
    setVisible (true);
    toFront (true);
}

void PyxCopySamplesPopUp::refreshFolderList()
{
    folderComboBox.clear (juce::sendNotificationAsync);
    folderPaths.clear();
    int importedId = 0;

    for (int i = 0; i < folderList.getNumFiles(); ++i)
    {
        const auto entry = folderList.getFile (i);

        if (entry.existsAsFile())
            continue;

        folderPaths.add (entry.getFullPathName());
        folderComboBox.addItem (entry.getFileName(), i + 1);

        if (entry.getFileName() == "Imported")
            importedId = i + 1;
    }

    if (importedId != 0 && createdFolder == juce::File())
    {
        folderComboBox.setSelectedId (importedId, juce::sendNotificationAsync);
        return;
    }

    for (int i = 0; i < folderComboBox.getNumItems(); ++i)
        if (createdFolder != juce::File() && folderComboBox.getItemText (i) == createdFolder.getFileName())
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
        const auto index = folderComboBox.getSelectedItemIndex();
        chosenFolder = juce::isPositiveAndBelow (index, folderPaths.size()) ? folderPaths[index] : juce::String();

        if (createdFolder.getFullPathName() != chosenFolder)
            removeCreatedFolder();

        createdFolder = juce::File();
        sendChangeMessage();
    }
    else if (button == &copySampleCancelButton)
    {
        accepted = false;
        removeCreatedFolder();
        createdFolder = juce::File();
        refreshFolderList();
        setVisible (false);
        sendChangeMessage();
    }
}

void PyxCopySamplesPopUp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &newFolderDialog)
    {
        createTypedFolder (newFolderDialog.nameEditor.getText());
        newFolderDialog.setVisible (false);
        newFolderDialog.nameEditor.clear();
        return;
    }

    refreshFolderList();
}

void PyxCopySamplesPopUp::createTypedFolder (const juce::String& typedName)
{
    if (! MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::replaceTypedFolder (createdFolder, root, typedName))
        return;

    folderList.refresh();
    refreshFolderList();
}

void PyxCopySamplesPopUp::removeCreatedFolder()
{
    MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::removeIfEmpty (createdFolder);
}
