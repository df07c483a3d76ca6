#include "presets/browser/OneChooserList.h"

#include "presets/PresetColumn.h"

#include <utility>

OneChooserList::OneChooserList (PresetsList& l, const juce::String& column)
    : ValueListColumn (column, "All"), library (l)
{
    refresh();
}

void OneChooserList::refresh()
{
    auto all = library.getAllValues (columnName);
    all.sort (false);
    setValues (all, getSelectedValues());
}

juce::StringArray OneChooserList::getSelectedValues() const
{
    return std::as_const (library.getFilter()).selectionOf (PresetColumn::indexOf (columnName));
}

void OneChooserList::setSelectedValues (const juce::StringArray& wanted)
{
    juce::StringArray chosen;

    for (const auto& value : values)
        if (wanted.contains (value, true))
            chosen.add (value);

    auto& filter = library.getFilter();
    auto& selection = filter.selectionOf (PresetColumn::indexOf (columnName));

    if (chosen != selection)
    {
        selection = chosen;
        filter.sendChangeMessage();
    }

    showSelection (chosen);
}

void OneChooserList::clickRow (int row, bool toggle)
{
    if (row <= 0)
    {
        setSelectedValues ({});
        return;
    }

    const auto value = values[row - 1];
    auto chosen = getSelectedValues();

    if (! toggle)
        chosen = juce::StringArray (value);
    else if (chosen.contains (value))
        chosen.removeString (value);
    else
        chosen.add (value);

    setSelectedValues (chosen);
}

bool OneChooserList::isRowDimmed (int row) const
{
    // Until the filter first changes after a scan the library offers nothing:
    // then every value is there to choose.
    const auto offered = library.getOfferedValues (columnName);
    return row > 0 && ! offered.isEmpty() && ! offered.contains (values[row - 1]);
}

void OneChooserList::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    clickRow (row, e.mods.isCommandDown());
}
