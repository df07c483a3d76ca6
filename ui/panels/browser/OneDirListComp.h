#pragma once

#include "ui/panels/browser/BrowserColumn.h"

// One column of the browser's column view: the files directly in one
// folder. A selection is announced with a change message unless the view
// selects the row itself without wanting one; a rescan reselects the
// remembered file silently.
class OneDirListComp : public BrowserColumn
{
public:
    OneDirListComp (SimpleFileFilter& filter, juce::TimeSliceThread& thread);
    ~OneDirListComp() override;

    // Selects path's row once listed, announced or not.
    void selectSilentlyOrNot (const juce::String& path, bool notify);

    bool notifyOnSelection = true;

private:
    void selectionChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
};
