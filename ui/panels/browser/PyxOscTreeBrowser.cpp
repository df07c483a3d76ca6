/*
 * Maintains a chain of folder columns in which each column shows a folder inside the one to its
 * left, starting from an entry of the source or user folder list. Picks arrive as change messages:
 * the columns right of the pick close, then a folder opens a new column and a file becomes the
 * current file and is announced. selectFile reaches the same state from a path, reusing the
 * columns that still fit and opening the rest through descendTo. activeColumn marks where the last
 * choice was made, and both closing and the arrow keys work from it.
 */
#include "ui/panels/browser/PyxOscTreeBrowser.h"

#include "ui/panels/PanelControls.h"

PyxOscTreeBrowser::PyxOscTreeBrowser (SimpleFileFilter& f, juce::TimeSliceThread& t) : filter (f), thread (t)
{
    sourcesList.addChangeListener (this);
    addAndMakeVisible (sourcesList);
    userFoldersList.addChangeListener (this);
    userFoldersList.addListener (this);
    addAndMakeVisible (userFoldersList);
    filter.addChangeListener (this);
    addFolderButton.addListener (this);
}

PyxOscTreeBrowser::~PyxOscTreeBrowser()
{
    filter.removeChangeListener (this);
    sourcesList.removeChangeListener (this);
    userFoldersList.removeChangeListener (this);
    userFoldersList.removeListener (this);
    addFolderButton.removeListener (this);
    closeColumnsRightOf (nullptr);
}

void PyxOscTreeBrowser::setSourceFolders (const juce::String& factory, const juce::String& user, const juce::String& dlc)
{
    sourcesList.setItems ({ factory, user, dlc });
}

//==============================================================================
// Columns.

void PyxOscTreeBrowser::addColumn (const juce::File& folder)
{
    auto* column = columns.add (new SingleTreeColumn (filter, thread, folder));
    addAndMakeVisible (column);
    column->addChangeListener (this);
    updateLayout();
}

void PyxOscTreeBrowser::closeColumnsRightOf (SingleTreeColumn* column)
{
    // A null column gives -1, which closes the whole chain; the second of four columns gives 1,
    // which closes the fourth and then the third. activeColumn is not adjusted here, so callers
    // pass it as the column to keep or clear it beforehand, or it would point to a deleted column.
    const auto keep = columns.indexOf (column);

    while (columns.size() - 1 > keep)
    {
        columns.getLast()->removeChangeListener (this);
        columns.removeLast();
    }

    updateLayout();
}

//==============================================================================
// Layout and painting.

void PyxOscTreeBrowser::resized()
{
    updateLayout();
}

void PyxOscTreeBrowser::updateLayout()
{
    const auto s = pyx::panels::uiScaleOf (*this);
    const auto scaled = [s] (int n) { return juce::roundToInt ((float) n * s); };
    const auto width = getWidth();

    const auto rowHeight = juce::jmax (1, scaled (22));
    sourcesList.setRowHeight (rowHeight);
    userFoldersList.setRowHeight (rowHeight);

    const auto x0 = juce::jmin (scaled (10), width);
    const auto listHeight = juce::jmax (0, getHeight() - scaled (54));
    const auto sixth = width / 6;
    const auto firstSlot = juce::jmin (sixth, width - x0);

    // Each height is cut to what the ones above leave, so the parts never exceed listHeight. With
    // a scale of 1 and a height of 500, listHeight is 446: the sources take 66, the gap 22, the
    // button 22 and the user folders the remaining 336.
    const auto h1 = juce::jmin (3 * rowHeight, listHeight);
    const auto gap = juce::jmin (rowHeight, listHeight - h1);
    const auto hb = juce::jmin (rowHeight, listHeight - h1 - gap);
    sourcesList.setBounds (x0, 0, firstSlot, h1);
    addFolderButton.setBounds (x0, h1 + gap, firstSlot, hb);
    userFoldersList.setBounds (x0, h1 + gap + hb, firstSlot, listHeight - h1 - gap - hb);

    layOutColumnsOnSixths (columns, x0 + firstSlot, width - x0 - firstSlot, sixth, listHeight, rowHeight);
}

void PyxOscTreeBrowser::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::ScrollBar::backgroundColourId));
    const auto lane = getLookAndFeel().getDefaultScrollbarWidth();

    // Fills a scroll bar's width at the right edge of each column. The columns are children and
    // paint over this, so it shows only where they leave it uncovered.
    for (auto* column : columns)
    {
        const auto w = juce::jmin (column->getWidth(), lane);
        g.fillRect (column->getRight() - w, column->getY(), w, column->getHeight());
    }
}

//==============================================================================
// Choices.

void PyxOscTreeBrowser::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &filter)
    {
        for (auto* column : columns)
            column->getList().refresh();

        return;
    }

    activeColumn = nullptr;
    juce::String path;

    if (auto* column = dynamic_cast<SingleTreeColumn*> (source); column != nullptr && columns.contains (column))
    {
        path = column->rememberedFile;
        activeColumn = column;
    }
    else if (source == &sourcesList || source == &userFoldersList)
    {
        auto& list = source == &sourcesList ? sourcesList : userFoldersList;
        path = list.items[list.selectedIndex];

        // An empty entry or a folder that is not there leaves the open columns as they are.
        if (path.isEmpty() || ! juce::File (path).isDirectory())
            return;

        (source == &sourcesList ? userFoldersList : sourcesList).deselectAllRows();
    }
    else
    {
        return;
    }

    // For a pick in one of the two lists activeColumn is null, so the whole chain closes; for a
    // pick in a column, that column and those to its left stay.
    closeColumnsRightOf (activeColumn);
    const juce::File chosen (path);

    if (chosen.isDirectory())
        addColumn (chosen);
    else if (path.isNotEmpty() && chosen.exists() && path != currentFile)
    {
        currentFile = path;
        sendChangeMessage();
    }
}

void PyxOscTreeBrowser::buttonClicked (juce::Button* button)
{
    if (button != &addFolderButton)
        return;

    // A callback may remove listeners, so the index is checked again before each call: if three
    // shrink to one during the first call, index 1 is skipped and index 0 is still called.
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked (i)->addFolderRequested (this);
}

// This view listens only to userFoldersList for removals, so row is an index into the user
// folders.
void PyxOscTreeBrowser::removeItemRequested (int row)
{
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked (i)->removeFolderRequested (this, row);
}

//==============================================================================
// Showing a file from outside.

void PyxOscTreeBrowser::resetLists()
{
    for (auto* list : { &sourcesList, &userFoldersList })
    {
        list->selectedIndex = -1;
        list->deselectAllRows();
    }
}

bool PyxOscTreeBrowser::openListItemHolding (TreeViewListBox& list, const juce::String& path)
{
    const juce::File file (path);

    // The first match wins, even if a later item lies deeper and also holds the path. A path equal
    // to an item is not held by it.
    for (const auto& item : list.items)
    {
        if (! file.isAChildOf (juce::File (item)))
            continue;

        list.selectedIndex = list.items.indexOf (item);
        list.selectRow (list.selectedIndex);
        addColumn (juce::File (item));
        return true;
    }

    return false;
}

bool PyxOscTreeBrowser::selectFile (const juce::String& path)
{
    if (path == currentFile)
        return true;

    requestedFile = path;

    // Clearing the file keeps the columns open and only drops the last one's selection.
    if (path.isEmpty())
    {
        if (auto* last = columns.getLast())
            last->getFileList().deselectAllRows();

        currentFile = {};
        return true;
    }

    const juce::File file (path);

    if (! columns.isEmpty() && file.isAChildOf (columns.getFirst()->getFolder()))
    {
        activeColumn = columns.getLast();

        // Finds the last column that still holds the file. With columns /W, /W/A and /W/A/B and
        // the file /W/A/C/x.wav, the third doesn't hold it, so /W/A becomes active, /W/A/B closes
        // and descendTo opens /W/A/C.
        for (int i = 0; i + 1 < columns.size(); ++i)
        {
            if (! file.isAChildOf (columns[i + 1]->getFolder()))
            {
                activeColumn = columns[i];
                break;
            }
        }

        closeColumnsRightOf (activeColumn);
    }
    else
    {
        // Cleared before the columns are deleted, so it never points to one of them.
        activeColumn = nullptr;
        closeColumnsRightOf (nullptr);
        resetLists();

        if (! openListItemHolding (sourcesList, path))
        {
            sourcesList.deselectAllRows();
            // Only the user folder's own column opens here, and the result is false whether or not
            // one matched. Another file under the same folder later finds that column open and
            // takes the branch above, which does descend.
            openListItemHolding (userFoldersList, path);
            currentFile = path;
            return false;
        }
    }

    const auto found = descendTo (file);
    currentFile = path;
    return found;
}

// Opens a column for each folder between the last column's folder and the
// file, found from the path itself, so that a path the file system spells
// differently ends the descent instead of repeating it.
bool PyxOscTreeBrowser::descendTo (const juce::File& file)
{
    // Needs at least one open column, which both ways through selectFile provide. A folder or
    // missing file stops here with the chain as it stands.
    if (! file.existsAsFile())
        return false;

    for (;;)
    {
        auto* last = columns.getLast();
        const auto folder = last->getFolder();

        if (file.getParentDirectory() == folder)
            break;

        auto next = file.getParentDirectory();

        if (! next.isAChildOf (folder))
            return false;

        // Climbs to the folder directly below the column's. From /W to /W/A/B/x.wav the first pass
        // opens /W/A and the second /W/A/B. The isAChildOf test above guarantees that the climb
        // ends.
        while (next.getParentDirectory() != folder)
            next = next.getParentDirectory();

        if (! next.isDirectory())
            return false;

        // Remembered before the entry check because a new column may still be scanning; with no
        // entries yet there is no row to select, and the remembered path is what remains for
        // later.
        last->rememberedFile = next.getFullPathName();

        if (last->getNumEntries() > 0)
            last->showSelected (next);

        addColumn (next);
    }

    // The column showing the file is where steps start from.
    auto* last = columns.getLast();
    last->rememberedFile = file.getFullPathName();
    activeColumn = last;

    if (last->getNumEntries() > 0)
        last->showSelected (file);

    return true;
}

//==============================================================================
// Keys.

bool PyxOscTreeBrowser::keyPressed (const juce::KeyPress& key)
{
    // Steps back one level. With three columns and the second active, the third closes, the second
    // loses its selection and the first becomes active and focused. With one column left, focus
    // goes to the sources list and the column stays open.
    if (key == juce::KeyPress::leftKey)
    {
        if (columns.isEmpty())
            return true;

        closeColumnsRightOf (activeColumn);

        if (columns.isEmpty())
        {
            sourcesList.grabKeyboardFocus();
            return true;
        }

        auto* last = columns.getLast();
        // Forgotten before deselecting, so the column has no old choice left to bring back.
        last->rememberedFile = {};

        if (last->getNumEntries() > 0)
            last->getFileList().setSelectedFile ({});

        if (columns.size() >= 2)
        {
            activeColumn = columns[columns.size() - 2];
            activeColumn->getFileList().grabKeyboardFocus();
        }
        else
        {
            sourcesList.grabKeyboardFocus();
        }

        return true;
    }

    if (key == juce::KeyPress::rightKey)
    {
        if (columns.isEmpty())
            return true;

        auto* last = columns.getLast();

        // An existing selection is kept; otherwise the first entry is taken. A column without
        // entries still gets the focus.
        if (last->getFileList().getNumSelectedFiles() == 0 && last->getNumEntries() > 0)
            last->getFileList().setSelectedFile (last->getList().getFile (0));

        last->getFileList().grabKeyboardFocus();
        activeColumn = last;
        return true;
    }

    return false;
}
