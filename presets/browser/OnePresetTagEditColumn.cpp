#include "presets/browser/OnePresetTagEditColumn.h"

OnePresetTagEditColumn::OnePresetTagEditColumn (PresetsList& l, const juce::String& column)
    : ValueListColumn (column, "None"), library (l)
{
    refresh();
}

bool OnePresetTagEditColumn::isSingleSelect() const
{
    return columnName == "Categories" || columnName == "Author";
}

void OnePresetTagEditColumn::refresh()
{
    setValues (library.getAllValues (columnName), selectedValues);
}

void OnePresetTagEditColumn::setSelectedValues (const juce::StringArray& selected)
{
    selectedValues.clear();

    for (const auto& value : selected)
        if (value.isNotEmpty() && ! selectedValues.contains (value) && (! isSingleSelect() || selectedValues.isEmpty()))
            selectedValues.add (value);

    showSelection (selectedValues);
}

void OnePresetTagEditColumn::clickRow (int row)
{
    if (row <= 0)
        selectedValues.clear();
    else if (const auto value = values[row - 1]; selectedValues.contains (value))
        selectedValues.removeString (value);
    else if (isSingleSelect())
        selectedValues = juce::StringArray (value);
    else
        selectedValues.add (value);

    showSelection (selectedValues);
}

void OnePresetTagEditColumn::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    clickRow (row);

    if (onClicked)
        onClicked();
}
