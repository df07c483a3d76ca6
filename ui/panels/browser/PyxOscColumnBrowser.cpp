/*
 * Keeps six folder columns and one current file in step, with at most one column meant to show a
 * selection. A user's pick arrives as a column's change message, clears the other columns and is
 * passed on as this view's own message. A file set from outside goes through selectFile, which
 * moves the same state without announcing it. A change of the shared filter only makes the columns
 * read their folders again.
 */
#include "ui/panels/browser/PyxOscColumnBrowser.h"

#include "ui/controls/lookandfeel/LookRole.h"
#include "ui/panels/PanelControls.h"

PyxOscColumnBrowser::PyxOscColumnBrowser (SimpleFileFilter& f, juce::TimeSliceThread& thread) : filter (f)
{
    pyx::looks::setRole (*this, pyx::looks::Role::columnBrowser);
    filter.addChangeListener (this);

    for (int i = 0; i < numColumns; ++i)
    {
        auto* column = columns.add (new OneDirListComp (filter, thread));
        addAndMakeVisible (column);
        column->addChangeListener (this);
    }
}

PyxOscColumnBrowser::~PyxOscColumnBrowser()
{
    filter.removeChangeListener (this);

    for (auto* column : columns)
        column->removeChangeListener (this);

    for (int i = columns.size(); --i >= 0;)
        columns.remove (i);
}

bool PyxOscColumnBrowser::holds (OneDirListComp& column, const juce::String& path)
{
    // A file counts at any depth: a column on /W/A holds /W/A/B/x.wav, though it lists only files
    // directly in /W/A.
    return column.getFolder() != juce::File() && juce::File (path).isAChildOf (column.getFolder());
}

bool PyxOscColumnBrowser::selectFile (const juce::String& path, bool notifyColumn)
{
    if (path == currentFile)
        return true;

    requestedFile = path;
    auto found = false;

    // The active column is tried first, so when several columns hold the path the selection stays
    // where the user last worked; otherwise the leftmost match wins.
    if (activeColumn != nullptr && path.isNotEmpty() && holds (*activeColumn, path))
    {
        activeColumn->selectSilentlyOrNot (path, notifyColumn);
        found = true;
    }

    for (auto* column : columns)
    {
        if (found)
        {
            if (column != activeColumn)
                column->getFileList().deselectAllRows();
        }
        else if (path.isNotEmpty() && holds (*column, path))
        {
            column->selectSilentlyOrNot (path, notifyColumn);
            activeColumn = column;
            found = true;
        }
        else
        {
            column->getFileList().deselectAllRows();
        }
    }

    // Stored even when no column holds the path: setColumnDirectory can then hand it to a column
    // that gets a matching folder later, and a column message for this same path is not announced.
    currentFile = path;
    return found;
}

void PyxOscColumnBrowser::setColumnDirectory (int column, const juce::File& folder)
{
    // An index outside the array yields null here, so such a column is ignored.
    auto* target = columns[column];

    if (target == nullptr)
        return;

    target->getList().setDirectory (folder, false, true);

    if (currentFile.isNotEmpty() && juce::File (currentFile).isAChildOf (folder))
        target->rememberedFile = currentFile;
}

void PyxOscColumnBrowser::resized()
{
    if (columns.isEmpty())
        return;

    // At a scale of 1.5 the left margin is 15, the height kept free below is 81 and a row is 33
    // pixels; the limits keep small windows from producing negative sizes.
    const auto s = pyx::panels::uiScaleOf (*this);
    const auto scaled = [s] (int n) { return juce::roundToInt ((float) n * s); };
    const auto width = getWidth();

    const auto x = juce::jmin (scaled (10), width);
    const auto remaining = width - x;
    const auto listHeight = juce::jmax (0, getHeight() - scaled (54));
    const auto rowHeight = juce::jmax (1, scaled (22));
    const auto sixth = width / numColumns;

    layOutColumnsOnSixths (columns, x, remaining, sixth, listHeight, rowHeight);
}

void PyxOscColumnBrowser::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Returns before activeColumn is touched, so filtering doesn't change where the next
    // selectFile looks first.
    if (source == &filter)
    {
        for (auto* column : columns)
            column->getList().refresh();

        return;
    }

    activeColumn = nullptr;

    for (auto* column : columns)
    {
        if (column == source)
        {
            activeColumn = column;

            // A selection undone before its message arrived chose nothing.
            if (column->rememberedFile.isNotEmpty() && column->rememberedFile != currentFile)
            {
                currentFile = column->rememberedFile;
                sendChangeMessage();
            }
        }
        else
        {
            column->getFileList().deselectAllRows();
        }
    }
}
