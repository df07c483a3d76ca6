#pragma once

#include "ui/controls/hints/EmptyListHint.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The list inside every column of the table browser: one folder's entries,
// as the column's directory list (scanned on the browser's thread) holds
// them, one recycled row component per visible row that shows only the
// entry's name (drawn by the look-and-feel's file-row drawing). Clicks,
// double-clicks, Return and selection changes go to the list's
// juce::FileBrowserListeners. It keeps no file waiting to be selected: the
// columns reselect their remembered file themselves when the list changes.
// Every read of the list's entries takes the list's own lock for that read.
// A folder read to the end without entries says so.
class PyxFileListComponent : public juce::ListBox,
                             public juce::DirectoryContentsDisplayComponent,
                             private juce::ListBoxModel,
                             private juce::ChangeListener
{
public:
    explicit PyxFileListComponent (juce::DirectoryContentsList& list);
    ~PyxFileListComponent() override;

    int getNumSelectedFiles() const override;
    juce::File getSelectedFile (int index) const override;
    void deselectAllFiles() override;
    void scrollToTop() override;
    // Selects the last row showing file (scrolling to it), else deselects all.
    void setSelectedFile (const juce::File& file) override;

    int getNumRows() override;
    void resized() override;

private:
    class ItemComponent;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    // The rows follow the list; a new folder clears the selection once.
    void syncWithList();
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool isSelected, juce::Component* existing) override;
    void selectedRowsChanged (int) override;
    void deleteKeyPressed (int) override {}
    void returnKeyPressed (int row) override;

    juce::File lastDirectory;
    EmptyListHint emptyHint { "Empty folder" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxFileListComponent)
};
