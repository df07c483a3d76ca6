#include "presets/browser/OnePresetTagEditColumn.h"

OnePresetTagEditColumn::OnePresetTagEditColumn (PresetsList& l, const juce::String& column)
    : ValueListColumn (column, "None"), library (l)
{
    model.onRowClicked = [this] (int row)
    {
        clickRow (row);

        if (onClicked)
            onClicked();
    };
    refresh();
}

bool OnePresetTagEditColumn::isSingleSelect() const
{
    return columnName == "Categories" || columnName == "Author";
}

// An empty value is offered to no preset: a click on it would write an empty tag.
void OnePresetTagEditColumn::refresh()
{
    auto values = library.getAllValues (columnName);
    values.removeEmptyStrings();
    setValues (values, selectedValues);
}

void OnePresetTagEditColumn::setSelectedValues (const juce::StringArray& selected)
{
    selectedValues.clear();

    for (const auto& value : selected)
        if (value.isNotEmpty() && ! selectedValues.contains (value) && (! isSingleSelect() || selectedValues.isEmpty()))
            selectedValues.add (value);

    showSelection (selectedValues);
    showFirstLitRow();
}

void OnePresetTagEditColumn::resized()
{
    ValueListColumn::resized();
    showFirstLitRow();
}

// A value far down the list shows lit; a list not laid out yet has no view to scroll.
void OnePresetTagEditColumn::showFirstLitRow()
{
    if (list.getViewport()->getMaximumVisibleHeight() > 0)
        list.scrollToEnsureRowIsOnscreen (juce::jmax (0, list.getSelectedRow (0)));
}

void OnePresetTagEditColumn::clickRow (int row)
{
    if (row <= 0)
        selectedValues.clear();
    else if (const auto value = model.valueOfRow (row); selectedValues.contains (value))
        selectedValues.removeString (value);
    else if (isSingleSelect())
        selectedValues = juce::StringArray (value);
    else
        selectedValues.add (value);

    showSelection (selectedValues);
}
