/*
 * Keeps a folder list's selection in step with a remembered path. List changes trigger a deferred
 * reselection, while selection callbacks store and announce a new path, or do nothing during a
 * programmatic selection.
 */
#include "ui/panels/browser/SingleTreeColumn.h"

SingleTreeColumn::SingleTreeColumn (SimpleFileFilter& filter, juce::TimeSliceThread& thread, const juce::File& folder)
    : BrowserColumn (filter, thread)
{
    getList().setDirectory (folder, true, true);
    getFileList().setWantsKeyboardFocus (true);
    emptyLabel.setJustificationType (juce::Justification::centred);
    addChildComponent (emptyLabel);
}

SingleTreeColumn::~SingleTreeColumn()
{
    // No update may reach the column once its destruction has begun.
    cancelPendingUpdate();
}

void SingleTreeColumn::resized()
{
    BrowserColumn::resized();
    emptyLabel.setBounds (0, 0, getWidth(), juce::jmax (0, getFileList().getRowHeight()));
}

void SingleTreeColumn::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &getList())
        triggerAsyncUpdate();
}

void SingleTreeColumn::reselectRemembered()
{
    if (rememberedFile.isNotEmpty() && juce::File (rememberedFile).exists())
        showSelected (juce::File (rememberedFile));

    emptyLabel.setVisible (! getList().isStillLoading() && getNumEntries() == 0);
}

void SingleTreeColumn::showSelected (const juce::File& file)
{
    // While the flag is true selectionChanged returns early, so a reselection neither changes
    // rememberedFile nor sends a message.
    const juce::ScopedValueSetter<bool> showing (showingSelection, true);
    getFileList().setSelectedFile (file);
}

void SingleTreeColumn::selectionChanged()
{
    if (showingSelection)
        return;

    if (getFileList().getNumSelectedFiles() == 0)
    {
        forgetRememberedUnlessRescanning();
        return;
    }

    const auto chosen = getFileList().getSelectedFile (0).getFullPathName();

    if (chosen == rememberedFile)
        return;

    rememberedFile = chosen;

    // rememberedFile is already set, so a nested callback for the same file ends at the comparison
    // above.
    if (getNumEntries() > 0)
        getFileList().setSelectedFile (juce::File (chosen));

    sendChangeMessage();
}
