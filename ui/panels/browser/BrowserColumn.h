#pragma once

#include "ui/panels/browser/PyxFileListComponent.h"
#include "ui/panels/browser/SimpleFileFilter.h"

#include <atomic>

// What a column of the browser's column view and of its tree view share: a
// directory list scanned on the browser's thread, the file list showing it,
// the file last selected in the column, the right-click menu that shows a
// file in the file manager (through the browser's hook) and the double-click
// that closes the browser. The views' own column classes add their
// selection rules. Rows are drawn in the look-and-feel's browser-row colours.
class BrowserColumn : public juce::Component,
                      public juce::FileBrowserListener,
                      public juce::ChangeBroadcaster,
                      public juce::ChangeListener
{
public:
    BrowserColumn (SimpleFileFilter& filter, juce::TimeSliceThread& thread);
    ~BrowserColumn() override;

    juce::DirectoryContentsList& getList() noexcept { return list; }
    PyxFileListComponent& getFileList() noexcept { return fileList; }
    juce::File getFolder() const { return list.getDirectory(); }
    // The number of entries, read under the list's lock.
    int getNumEntries() const { return list.getNumFiles(); }

    juce::String rememberedFile;

    // No row is selected any more: the remembered file is forgotten, unless
    // the list is only being read again (a refresh empties it for a while).
    void forgetRememberedUnlessRescanning();

    // The right-click menu's item ("Show in Folder") was chosen or not; the
    // menu's completion, callable directly.
    void contextMenuResult (int result, const juce::File& file);

    void resized() override;
    void fileClicked (const juce::File& file, const juce::MouseEvent& e) override;
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override {}

private:
    // The shared filter, and for folders one more rule of the tree view's
    // columns: a folder that holds an "HD" entry or any multisample patch
    // lists its files only. Decided once per list, on the scan thread.
    class ColumnFilter : public juce::FileFilter
    {
    public:
        explicit ColumnFilter (SimpleFileFilter& f) : juce::FileFilter (f.getDescription()), shared (f) {}

        bool isFileSuitable (const juce::File& file) const override { return shared.isFileSuitable (file); }
        bool isDirectorySuitable (const juce::File& folder) const override;

    private:
        SimpleFileFilter& shared;
        mutable std::atomic<int> listsFilesOnly { -1 };
    };

    ColumnFilter columnFilter;
    juce::DirectoryContentsList list;
    PyxFileListComponent fileList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserColumn)
};

// Lays the columns out left to right on slots of sixth pixels from x, each
// list as wide as its slot, the last ones taking what remains. The rows keep
// their scroll-bar lane free, which parts a column from the next, so that the
// names take the rest of the slot.
template <typename Columns>
void layOutColumnsOnSixths (Columns& columns, int x, int remaining, int sixth, int listHeight, int rowHeight)
{
    for (auto* column : columns)
    {
        const auto slot = juce::jmin (sixth, remaining);
        column->setBounds (x, 0, slot, listHeight);
        column->getFileList().setRowHeight (rowHeight);
        x += slot;
        remaining -= slot;
    }
}

// The browser's one-item menus (a column's file, a user folder).
juce::PopupMenu::Options oneItemMenuOptions();

// True when folder holds an entry named "HD" (letter case significant) or a
// file with the extension ".MSPr" (any case), directly.
bool folderListsFilesOnly (const juce::File& folder);
