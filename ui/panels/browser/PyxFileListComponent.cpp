/*
 * Turns the entries of a directory list into list box rows, and user input on those rows into file
 * browser notifications. Row counts and files are read from the directory list on demand, while
 * each row component keeps a copy of what it draws. A change message from the list and a call to
 * setSelectedFile both go through syncWithList, which brings the rows, the empty hint and the
 * selection in line with the folder.
 */
#include "ui/panels/browser/PyxFileListComponent.h"

// One visible row: its entry, row number and selection, drawn by the
// look-and-feel; a press selects (as a mouse-up would) and then reports.
class PyxFileListComponent::ItemComponent : public juce::Component
{
public:
    explicit ItemComponent (PyxFileListComponent& o) : owner (o) { setInterceptsMouseClicks (true, false); }

    // Runs on each refresh of the row, so it repaints only when something it draws has changed. A
    // row beyond the entries gets an empty file, which clears what a recycled component showed
    // before.
    void update (int row, bool isSelected)
    {
        juce::DirectoryContentsList::FileInfo info;
        const auto hasEntry = owner.directoryContentsList.getFileInfo (row, info);

        if (highlighted != isSelected || index != row)
        {
            index = row;
            highlighted = isSelected;
            repaint();
        }

        const auto newFile = hasEntry ? owner.directoryContentsList.getDirectory().getChildFile (info.filename) : juce::File();

        if (newFile != file)
        {
            file = newFile;
            isDirectory = hasEntry && info.isDirectory;
            repaint();
        }
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        // Selecting comes first, so a listener told of the click already finds this row's file
        // selected.
        owner.selectRowsBasedOnModifierKeys (index, e.mods, true);
        owner.sendMouseClickMessage (file, e);
    }

    void mouseDoubleClick (const juce::MouseEvent&) override { owner.sendDoubleClickMessage (file); }

    void paint (juce::Graphics& g) override
    {
        getLookAndFeel().drawFileBrowserRow (g, getWidth(), getHeight(), file, file.getFileName(), nullptr, {}, {},
                                             isDirectory, highlighted, index, owner);
    }

private:
    PyxFileListComponent& owner;
    juce::File file;
    int index = 0;
    bool highlighted = false, isDirectory = false;
};

PyxFileListComponent::PyxFileListComponent (juce::DirectoryContentsList& list)
    : juce::ListBox ({}, nullptr), juce::DirectoryContentsDisplayComponent (list)
{
    // The model is set here and not through the ListBox constructor, because that base is built
    // before the others and getNumRows needs the directory list reference.
    setModel (this);
    addChildComponent (emptyHint);
    list.addChangeListener (this);
}

PyxFileListComponent::~PyxFileListComponent()
{
    directoryContentsList.removeChangeListener (this);
}

void PyxFileListComponent::resized()
{
    juce::ListBox::resized();
    // The hint covers the top three rows at most: 66 pixels with rows of 22, or the whole height
    // of a shorter list.
    emptyHint.placeIn (getLocalBounds().withHeight (juce::jmin (getHeight(), 3 * getRowHeight())));
}

int PyxFileListComponent::getNumRows()
{
    return directoryContentsList.getNumFiles();
}

int PyxFileListComponent::getNumSelectedFiles() const
{
    return getNumSelectedRows();
}

juce::File PyxFileListComponent::getSelectedFile (int index) const
{
    if (! juce::isPositiveAndBelow (index, getNumSelectedRows()))
        return {};

    return directoryContentsList.getFile (getSelectedRow (index));
}

void PyxFileListComponent::deselectAllFiles()
{
    deselectAllRows();
}

void PyxFileListComponent::scrollToTop()
{
    getVerticalScrollBar().setCurrentRangeStart (0);
}

void PyxFileListComponent::setSelectedFile (const juce::File& file)
{
    // A selection made now is one of the folder listed now: its rows are
    // brought up to date first, and the folder's first change message, if
    // still to come, no longer clears it.
    syncWithList();

    for (int row = directoryContentsList.getNumFiles(); --row >= 0;)
    {
        if (directoryContentsList.getFile (row) == file)
        {
            selectRow (row);
            return;
        }
    }

    deselectAllRows();
}

void PyxFileListComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    syncWithList();
}

void PyxFileListComponent::syncWithList()
{
    // Must come before any selectRow: the list box ignores rows beyond the count it last fetched.
    updateContent();
    emptyHint.showWhenEmpty (directoryContentsList.getDirectory().isDirectory() && ! directoryContentsList.isStillLoading()
                             && directoryContentsList.getNumFiles() == 0);

    // A rescan of the same folder keeps the selection; only a different folder drops it, since row
    // numbers mean other files there.
    if (lastDirectory != directoryContentsList.getDirectory())
    {
        lastDirectory = directoryContentsList.getDirectory();
        deselectAllRows();
    }
}

juce::Component* PyxFileListComponent::refreshComponentForRow (int row, bool isSelected, juce::Component* existing)
{
    auto* item = dynamic_cast<ItemComponent*> (existing);

    if (item == nullptr)
    {
        // The list box hands over ownership of existing, so a component that can't be reused has
        // to be deleted here.
        delete existing;
        item = new ItemComponent (*this);
    }

    item->update (row, isSelected);
    return item;
}

void PyxFileListComponent::selectedRowsChanged (int)
{
    sendSelectionChangeMessage();
}

void PyxFileListComponent::returnKeyPressed (int row)
{
    sendDoubleClickMessage (directoryContentsList.getFile (row));
}
