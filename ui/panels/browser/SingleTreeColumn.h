#pragma once

#include "ui/panels/browser/BrowserColumn.h"

// One folder column of the browser's tree view: the folder's files and,
// unless it holds an "HD" entry or multisample patches, its sub-folders. A
// new choice is announced with a change message; after every rescan the
// remembered entry is selected again (deferred, so that the file list has
// taken the same change first), and "(empty)" shows over an empty list.
class SingleTreeColumn : public BrowserColumn,
                         private juce::AsyncUpdater
{
public:
    SingleTreeColumn (SimpleFileFilter& filter, juce::TimeSliceThread& thread, const juce::File& folder);
    ~SingleTreeColumn() override;

    // The deferred reselection, callable directly.
    void reselectRemembered();

    // Selects the file's row without announcing a choice. The row is found
    // by its index in a list that the loading thread may still be filling, so
    // it may briefly hold a neighbour of the file; the reselection after the
    // list's next change puts it right.
    void showSelected (const juce::File& file);

    void resized() override;

    juce::Label emptyLabel { "isEmptyLabel", "(empty)" };

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void handleAsyncUpdate() override { reselectRemembered(); }
    void selectionChanged() override;

    bool showingSelection = false;
};
