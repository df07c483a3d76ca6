/*
 * Keeps the rows selected in a chooser column in step with the values listed there and tells the
 * owner of changes. Clicks arrive through the model's callback and code through selectValues; both
 * set the rows silently and then report through tellSelectionChanged. Values asked for while the
 * column is empty wait in pendingSelection until setValues brings some. Dimming is worked out
 * apart from this and leaves the selection alone.
 */
#include "presets/browser/OneChooserList.h"

OneChooserList::OneChooserList (PresetsList& l, const juce::String& column)
    : ValueListColumn (column, "All"), library (l)
{
    list.getVerticalScrollBar().setAutoHide (true);
    model.onSelectionChanged = [this] (int lastRowSelected) { userSelectionChanged (lastRowSelected); };
    refresh();
}

void OneChooserList::refresh()
{
    setValues (library.getAllValues (columnName));
}

void OneChooserList::setValues (const juce::StringArray& newValues)
{
    auto sorted = newValues;
    sorted.sort (false);
    const auto selected = getSelectedValues();
    ValueListColumn::setValues (sorted, selected);
    showDimming();

    if (! pendingSelection.isEmpty() && ! sorted.isEmpty())
        selectValues (juce::StringArray (pendingSelection)); // a copy: selecting empties the waiting list
    else if (getSelectedValues() != selected) // a selected value left the column
        tellSelectionChanged();
}

juce::StringArray OneChooserList::getSelectedValues() const
{
    juce::StringArray selected;

    // Row 0 is "All", so the values sit in rows 1 to size: three values take rows 1, 2 and 3.
    for (int row = 1; row <= model.getValues().size(); ++row)
        if (list.isRowSelected (row))
            selected.add (model.valueOfRow (row));

    return selected;
}

void OneChooserList::selectValues (const juce::StringArray& wanted)
{
    if (model.getValues().isEmpty())
    {
        pendingSelection = wanted;
        return;
    }

    // Emptied before the owner is told, because the chooser table stores a waiting list in
    // preference to the selected rows.
    pendingSelection.clear();
    const auto before = getSelectedValues();
    auto rows = rowsOf (wanted, true);

    if (rows.isEmpty())
        rows.addRange ({ 0, 1 });

    list.setSelectedRows (rows, juce::dontSendNotification);

    if (getSelectedValues() != before)
        tellSelectionChanged();
}

// The list box has selected by the click or key: "All" and values exclude
// each other, the value just chosen deciding.
void OneChooserList::userSelectionChanged (int lastRowSelected)
{
    auto rows = list.getSelectedRows();

    // Row 0 goes as soon as a value is chosen: with "All" lit, a Ctrl-click on row 3 gives rows 0
    // and 3 and leaves 3. A second Ctrl-click there leaves no rows, and "All" returns.
    if (lastRowSelected != 0 && ! rows.isEmpty())
        rows.removeRange ({ 0, 1 });

    if (lastRowSelected == 0 || rows.isEmpty())
    {
        rows.clear();
        rows.addRange ({ 0, 1 });
    }

    list.setSelectedRows (rows, juce::dontSendNotification);
    pendingSelection.clear();
    tellSelectionChanged();
}

void OneChooserList::clickRow (int row, bool toggle)
{
    list.selectRowsBasedOnModifierKeys (row, toggle ? juce::ModifierKeys::commandModifier : juce::ModifierKeys(), false);
}

void OneChooserList::setOfferedValues (const juce::StringArray& offeredValues)
{
    offered = offeredValues;
    showDimming();
    list.repaint();
}

void OneChooserList::showDimming()
{
    juce::SparseSet<int> dimmed;
    const auto& values = model.getValues();

    // Before the first offer nothing is dimmed. Value i sits in row i + 1, so an unoffered value 0
    // dims the half-open range 1 to 2, which is row 1.
    for (int i = 0; offered.has_value() && i < values.size(); ++i)
        if (! offered->contains (values[i]))
            dimmed.addRange ({ i + 1, i + 2 });

    model.setDimmedRows (dimmed);
}

void OneChooserList::tellSelectionChanged()
{
    if (onSelectionChanged)
        onSelectionChanged();
}
