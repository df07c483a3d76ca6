/*
 * Pairs the selected row with a remembered path: a new selection replaces the path and, while the
 * notify flag is up, sends a change message. A change of the list that brings the path back
 * selects its row again with the flag down.
 */
#include "ui/panels/browser/OneDirListComp.h"

OneDirListComp::OneDirListComp (SimpleFileFilter& filter, juce::TimeSliceThread& thread) : BrowserColumn (filter, thread) {}

OneDirListComp::~OneDirListComp() = default;

void OneDirListComp::selectSilentlyOrNot (const juce::String& path, bool notify)
{
    notifyOnSelection = notify;
    rememberedFile = path;

    // An empty list only remembers the path; changeListenerCallback selects it once listed.
    if (getNumEntries() > 0)
        getFileList().setSelectedFile (juce::File (path));

    notifyOnSelection = true;
}

void OneDirListComp::selectionChanged()
{
    if (getFileList().getNumSelectedFiles() == 0)
    {
        forgetRememberedUnlessRescanning();
        return;
    }

    rememberedFile = getFileList().getSelectedFile (0).getFullPathName();

    if (notifyOnSelection)
        sendChangeMessage();
}

void OneDirListComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &getList() || rememberedFile.isEmpty() || ! getList().contains (juce::File (rememberedFile)))
        return;

    notifyOnSelection = false;
    getFileList().setSelectedFile (juce::File (rememberedFile));
    notifyOnSelection = true;
}
