#include "presets/browser/OnePresetTagEditColumn.h"

#include "presets/browser/ValueListPainting.h"

OnePresetTagEditColumn::OnePresetTagEditColumn (PresetsList& l, const juce::String& column, const juce::String& t)
    : library (l), columnName (column), title (t)
{
    setName ("tagEdit" + column);
    list.setModel (this);
    list.setMultipleSelectionEnabled (true);
    list.setClickingTogglesRowSelection (false);
    pyx::presets::styleValueList (list);
    addAndMakeVisible (list);
    refresh();
}

bool OnePresetTagEditColumn::isSingleSelect() const
{
    return columnName == "Categories" || columnName == "Author";
}

void OnePresetTagEditColumn::refresh()
{
    values = library.getAllValues (columnName);
    values.removeEmptyStrings();
    list.updateContent();
    showSelection();
    list.repaint();
}

void OnePresetTagEditColumn::setSelectedValues (const juce::StringArray& selected)
{
    selectedValues.clear();

    for (const auto& value : selected)
        if (value.isNotEmpty() && ! selectedValues.contains (value) && (! isSingleSelect() || selectedValues.isEmpty()))
            selectedValues.add (value);

    showSelection();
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

    showSelection();
}

void OnePresetTagEditColumn::showSelection()
{
    juce::SparseSet<int> rows;

    for (int i = 0; i < values.size(); ++i)
        if (selectedValues.contains (values[i]))
            rows.addRange ({ i + 1, i + 2 });

    if (rows.isEmpty())
        rows.addRange ({ 0, 1 });

    list.setSelectedRows (rows, juce::dontSendNotification);
}

int OnePresetTagEditColumn::getNumRows()
{
    return values.size() + 1;
}

void OnePresetTagEditColumn::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    pyx::presets::paintValueRow (g, row == 0 ? juce::String ("None") : values[row - 1], row, width, height, selected,
                                 false);
}

void OnePresetTagEditColumn::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    clickRow (row);
}

void OnePresetTagEditColumn::setUiScale (float scale)
{
    uiScale = scale;
    list.setRowHeight (juce::roundToInt (pyx::presets::valueRowHeight * scale));
    resized();
}

void OnePresetTagEditColumn::paint (juce::Graphics& g)
{
    pyx::presets::paintValueListTitle (
        g, title, getLocalBounds().removeFromTop (juce::roundToInt (pyx::presets::valueListTitleHeight * uiScale)));
}

void OnePresetTagEditColumn::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (juce::roundToInt (pyx::presets::valueListTitleHeight * uiScale));
    list.setBounds (area);
}
