/*
 * Fills a folder list from a scanned root, takes the user's choice and hands it to the owner
 * through public fields and a change message. refreshFolderList rebuilds folderComboBox and
 * folderPaths together when folders reports a change, and answer turns the selected item id back
 * into a path. Clicks arrive in buttonClicked, while the name of a new folder comes from
 * newFolderDialog's change message and goes through createNewFolder to folders. The form picked
 * with showForm also decides whether OK needs a patch name.
 */
#include "ui/multisampler/PyxCopyMultiSamplesPopUp.h"

PyxCopyMultiSamplesPopUp::PyxCopyMultiSamplesPopUp (const juce::File& rootFolder)
    : folders (rootFolder, "ImportMultiSamplesPopup")
{
    // The buttons are of two classes, so each is cast to the shared base to give the braced list
    // one element type.
    for (juce::Button* button : { static_cast<juce::Button*> (&okButton), static_cast<juce::Button*> (&cancelButton),
                                  static_cast<juce::Button*> (&yesButton), static_cast<juce::Button*> (&noButton),
                                  static_cast<juce::Button*> (&newFolderButton), static_cast<juce::Button*> (&copySamplesToggle) })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    copySamplesToggle.setClickingTogglesState (true);
    nameEditor.clear();
    addAndMakeVisible (nameEditor);
    // Behind the folder list, so that the list takes the clicks where both sit.
    folderButton.setButtonText ({}); // the name alone; a skin draws its face
    folderButton.setClickingTogglesState (true);
    folderButton.addListener (this);
    addAndMakeVisible (folderButton);
    folderComboBox.setTextWhenNothingSelected ("Select folder...");
    folderComboBox.setTextWhenNoChoicesAvailable ("No folders found...");
    addAndMakeVisible (folderComboBox);

    newFolderDialog.setName ("MultisamplerSavePatchDialogEnterNewDirectoryDialog");
    newFolderDialog.addChangeListener (this);
    addChildComponent (newFolderDialog);

    // The callback serves later changes; the direct call fills the list with what folders holds
    // now.
    folders.onChanged = [this] { refreshFolderList(); };
    refreshFolderList();
}

PyxCopyMultiSamplesPopUp::~PyxCopyMultiSamplesPopUp()
{
    newFolderDialog.removeChangeListener (this);
    folderButton.removeListener (this);

    for (juce::Button* button : { static_cast<juce::Button*> (&okButton), static_cast<juce::Button*> (&cancelButton),
                                  static_cast<juce::Button*> (&yesButton), static_cast<juce::Button*> (&noButton),
                                  static_cast<juce::Button*> (&newFolderButton), static_cast<juce::Button*> (&copySamplesToggle) })
        button->removeListener (this);
}

// The folder list and the new-folder button belong to both forms and are left alone. buttonClicked
// later reads noButton's visibility to tell which form is up.
void PyxCopyMultiSamplesPopUp::showForm (bool savePatchForm)
{
    for (juce::Component* child : { static_cast<juce::Component*> (&copySamplesToggle), static_cast<juce::Component*> (&nameEditor),
                                    static_cast<juce::Component*> (&okButton), static_cast<juce::Component*> (&cancelButton) })
        child->setVisible (savePatchForm);

    yesButton.setVisible (! savePatchForm);
    noButton.setVisible (! savePatchForm);
}

void PyxCopyMultiSamplesPopUp::open()
{
    folders.startScanning();
    setVisible (true);
    toFront (true);
}

//==============================================================================
void PyxCopyMultiSamplesPopUp::refreshFolderList()
{
    // An item id is the index in folderPaths plus one, because a combo box uses id 0 for "nothing
    // selected". With the root listed as id 1, the first folder gets id 2 and its path sits at
    // index 1. Both lists must be cleared and filled in step.
    folderComboBox.clear (juce::dontSendNotification);
    folderPaths.clear();
    int defaultId = 0;
    const auto& root = folders.getRootFolder();

    // The whole path is tested, so a parent folder with that name counts too: "/a/Imported/Drums"
    // matches, "/a/ImportedDrums" does not.
    if (root.getFullPathName().containsWholeWord ("Imported"))
    {
        folderPaths.add (root.getFullPathName());
        folderComboBox.addItem (root.getFileName(), 1);
        defaultId = 1;
    }

    for (const auto& entry : folders.getFolders())
    {
        const auto id = folderPaths.size() + 1;
        folderPaths.add (entry.getFullPathName());
        folderComboBox.addItem (entry.getFileName(), id);

        if (entry.getFileName() == "General")
            defaultId = id;
    }

    const auto& created = folders.getCreatedFolder();

    // With no default and no created folder, the name passed on is empty, which leaves nothing
    // selected and lets the placeholder text show.
    if (defaultId == 0 || created != juce::File())
        selectItemNamed (created.getFileName());
    else
        folderComboBox.setSelectedId (defaultId, juce::dontSendNotification);
}

// Clears the selection first, so a name that is not listed leaves none. The loop runs on after a
// match, so of two equal names the later one wins: a subfolder named like the root is preferred to
// the root entry.
void PyxCopyMultiSamplesPopUp::selectItemNamed (const juce::String& name)
{
    folderComboBox.setSelectedId (0, juce::dontSendNotification);

    for (int i = 0; name.isNotEmpty() && i < folderComboBox.getNumItems(); ++i)
        if (folderComboBox.getItemText (i) == name)
            folderComboBox.setSelectedItemIndex (i, juce::dontSendNotification);
}

void PyxCopyMultiSamplesPopUp::createNewFolder (const juce::String& typedName)
{
    folders.createTypedFolder (typedName);
}

//==============================================================================
void PyxCopyMultiSamplesPopUp::buttonClicked (juce::Button* button)
{
    if (button == &newFolderButton)
    {
        newFolderDialog.setVisible (true);
        newFolderDialog.toFront (true);
    }
    else if (button == &okButton || button == &yesButton)
    {
        // The collect-samples form has no name field, so a visible No button stands in for a name.
        // On the save-patch form a name of spaces alone is trimmed to nothing, and the click is
        // ignored.
        const bool named = getPatchName().isNotEmpty() || noButton.isVisible();

        if (folderComboBox.getSelectedId() > 0 && named)
            answer (true);
    }
    else if (button == &cancelButton || button == &noButton)
    {
        answer (false);
    }
}

void PyxCopyMultiSamplesPopUp::answer (bool ok)
{
    accepted = ok;

    // A refusal leaves chosenFolderPath as it was, so the owner must check accepted before using
    // it.
    if (ok)
        chosenFolderPath = folderPaths[folderComboBox.getSelectedId() - 1];

    folders.endShowing (ok ? juce::File (chosenFolderPath) : juce::File());

    if (! ok)
        setVisible (false);

    // The change message is delivered asynchronously, by which time accepted and the path are
    // already set.
    sendChangeMessage();
}

void PyxCopyMultiSamplesPopUp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &newFolderDialog && newFolderDialog.accepted)
    {
        createNewFolder (newFolderDialog.nameEditor.getText());
        newFolderDialog.setVisible (false);
        newFolderDialog.nameEditor.clear();
    }
}
