#include "presets/browser/OneChooserList.h"

#include "presets/PresetColumn.h"
#include "presets/browser/ValueListPainting.h"

#include <utility>

OneChooserList::OneChooserList (PresetsList& l, const juce::String& column, const juce::String& t)
    : library (l), columnName (column), title (t)
{
    setName ("chooser" + column);
    list.setModel (this);
    list.setMultipleSelectionEnabled (true);
    pyx::presets::styleValueList (list);
    addAndMakeVisible (list);
    refresh();
}

void OneChooserList::refresh()
{
    values = library.getAllValues (columnName);
    values.removeEmptyStrings();
    values.sort (false);
    list.updateContent();
    showSelection();
    list.repaint();
}

juce::StringArray& OneChooserList::filterSelection()
{
    return library.getFilter().selectionOf (PresetColumn::indexOf (columnName));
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

    if (chosen == filterSelection())
        return;

    filterSelection() = chosen;
    library.getFilter().sendChangeMessage();
    showSelection();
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
    showSelection();
}

void OneChooserList::showSelection()
{
    juce::SparseSet<int> rows;
    const auto chosen = getSelectedValues();

    for (int i = 0; i < values.size(); ++i)
        if (chosen.contains (values[i]))
            rows.addRange ({ i + 1, i + 2 });

    if (rows.isEmpty())
        rows.addRange ({ 0, 1 });

    list.setSelectedRows (rows, juce::dontSendNotification);
}

bool OneChooserList::isRowDimmed (int row) const
{
    // Until the filter first changes after a scan the library offers nothing:
    // then every value is there to choose.
    const auto offered = library.getOfferedValues (columnName);
    return row > 0 && ! offered.isEmpty() && ! offered.contains (values[row - 1]);
}

int OneChooserList::getNumRows()
{
    return values.size() + 1;
}

void OneChooserList::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    pyx::presets::paintValueRow (g, row == 0 ? juce::String ("All") : values[row - 1], row, width, height, selected,
                                 isRowDimmed (row));
}

void OneChooserList::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    clickRow (row, e.mods.isCommandDown());
}

void OneChooserList::paint (juce::Graphics& g)
{
    pyx::presets::paintValueListTitle (
        g, title, getLocalBounds().removeFromTop (juce::roundToInt (pyx::presets::valueListTitleHeight * uiScale)));
}

void OneChooserList::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (juce::roundToInt (pyx::presets::valueListTitleHeight * uiScale));
    list.setBounds (area);
}

void OneChooserList::setUiScale (float scale)
{
    uiScale = scale;
    list.setRowHeight (juce::roundToInt (pyx::presets::valueRowHeight * scale));
    resized();
}
