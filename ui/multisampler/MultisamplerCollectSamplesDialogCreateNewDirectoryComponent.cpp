/*
 * Handles the name dialog's buttons and supplies the static helpers that turn a typed name into a
 * folder, create it and remove it again. The helpers keep no state: the caller holds the created
 * folder and passes it in.
 */
#include "ui/multisampler/MultisamplerCollectSamplesDialogCreateNewDirectoryComponent.h"

MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::MultisamplerCollectSamplesDialogCreateNewDirectoryComponent()
{
    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    nameEditor.clear();
    nameEditor.addListener (this);
    addAndMakeVisible (nameEditor);
}

MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::~MultisamplerCollectSamplesDialogCreateNewDirectoryComponent()
{
    nameEditor.removeListener (this);
    okButton.removeListener (this);
    cancelButton.removeListener (this);
}

void MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        accepted = true;
        sendChangeMessage();
    }
    else if (button == &cancelButton)
    {
        nameEditor.clear();
        setVisible (false);
    }
}

juce::File MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::folderForTypedName (const juce::File& rootFolder, const juce::String& typedName)
{
    // Trimmed twice, since dropping illegal characters can expose new blanks: "/ Pads" becomes "
    // Pads" and then "Pads".
    const auto name = juce::File::createLegalFileName (typedName.trim()).trim();

    // Names made of dots alone would point to the root or its parent.
    if (name.isEmpty() || name.containsOnly ("."))
        return {};

    const auto folder = rootFolder.getChildFile (name);
    return folder.getParentDirectory() == rootFolder ? folder : juce::File();
}

bool MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::replaceTypedFolder (juce::File& created,
                                                                                     const juce::File& root,
                                                                                     const juce::String& typedName)
{
    // Removal comes first, so typing the same name again finds the empty folder gone and can make
    // it anew. A folder that already existed is not recorded in created, which keeps it from being
    // removed later.
    removeIfEmpty (created);
    const auto folder = folderForTypedName (root, typedName);
    created = folder != juce::File() && ! folder.exists() && folder.createDirectory() ? folder : juce::File();
    return created != juce::File();
}

void MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::removeIfEmpty (const juce::File& folder)
{
    // A subfolder counts as content too, and an empty file object is no directory, so it is passed
    // over.
    if (folder.isDirectory() && folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0)
        folder.deleteFile();
}
