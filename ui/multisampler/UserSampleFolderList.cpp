#include "ui/multisampler/UserSampleFolderList.h"

#include "ui/multisampler/MultisamplerCollectSamplesDialogCreateNewDirectoryComponent.h"

UserSampleFolderList::UserSampleFolderList (const juce::File& rootFolder, const juce::String& scanThreadName)
    : root (rootFolder), scanThread (scanThreadName)
{
    list.setIgnoresHiddenFiles (true);
    list.setDirectory (root, true, false);
    list.addChangeListener (this);
    list.refresh();
}

UserSampleFolderList::~UserSampleFolderList()
{
    list.removeChangeListener (this);
    scanThread.stopThread (1000);
}

void UserSampleFolderList::startScanning()
{
    list.refresh();
    scanThread.startThread (juce::Thread::Priority::low);
}

juce::Array<juce::File> UserSampleFolderList::getFolders() const
{
    juce::Array<juce::File> folders;

    for (int i = 0; i < list.getNumFiles(); ++i)
        if (const auto entry = list.getFile (i); ! entry.existsAsFile())
            folders.add (entry);

    return folders;
}

// A name already taken makes no folder, but the one made before may be gone.
void UserSampleFolderList::createTypedFolder (const juce::String& typedName)
{
    MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::replaceTypedFolder (createdFolder, root, typedName);
    rescan();
}

void UserSampleFolderList::endShowing (const juce::File& chosenFolder)
{
    if (createdFolder != chosenFolder)
        MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::removeIfEmpty (createdFolder);

    createdFolder = juce::File();
    rescan();
}

// The list shows what the root holds now; the scan fills it again.
void UserSampleFolderList::rescan()
{
    list.refresh();

    if (onChanged)
        onChanged();
}

void UserSampleFolderList::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (onChanged)
        onChanged();
}
