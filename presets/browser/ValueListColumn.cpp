/*
 * Lays a scaled title strip over a list box and maps values to rows. Row 0 is the fixed first row,
 * so the value at index n sits in row n + 1. setValues() fills the model and then selects through
 * showSelection(), which sends no notification, so filling the column does not look like a user's
 * choice.
 */
#include "presets/browser/ValueListColumn.h"

#include "ui/controls/Palette.h"

namespace
{
constexpr int titleHeight = 20, rowHeight = 22;

juce::String titleOf (const juce::String& column)
{
    if (column == "SubCategories") return "Sub Category";
    if (column == "UserTags") return "User Tags";
    if (column == "Genres") return "Genre";
    if (column == "Categories") return "Category";
    return column;
}
} // namespace

ValueListColumn::ValueListColumn (const juce::String& column, const juce::String& firstRow)
    : columnName (column), model (firstRow, list), title (titleOf (column).toUpperCase())
{
    list.setModel (&model);
    list.setMultipleSelectionEnabled (true);
    list.setClickingTogglesRowSelection (false);
    list.setColour (juce::ListBox::backgroundColourId, pyx::palette::recess);
    list.setOutlineThickness (0);
    addAndMakeVisible (list);
}

ValueListColumn::~ValueListColumn()
{
    // The model is declared after the list and is destroyed before it, so the list lets go of it
    // first.
    list.setModel (nullptr);
}

void ValueListColumn::setValues (const juce::StringArray& newValues, const juce::StringArray& selected)
{
    model.setValues (newValues);
    // The list has to learn the new row count before the selection is set, because it drops
    // selected rows past the count it knows.
    list.updateContent();
    showSelection (selected);
    list.repaint();
}

juce::SparseSet<int> ValueListColumn::rowsOf (const juce::StringArray& selected, bool ignoreCase) const
{
    juce::SparseSet<int> rows;
    const auto& values = model.getValues();

    // A value at index 2 becomes row 3, the half-open range 3 to 4; values not in the column are
    // skipped.
    for (const auto& value : selected)
        if (const auto index = values.indexOf (value, ignoreCase); index >= 0)
            rows.addRange ({ index + 1, index + 2 });

    return rows;
}

void ValueListColumn::showSelection (const juce::StringArray& selected)
{
    auto rows = rowsOf (selected, false);

    if (rows.isEmpty())
        rows.addRange ({ 0, 1 });

    list.setSelectedRows (rows, juce::dontSendNotification);
}

void ValueListColumn::setUiScale (float scale)
{
    uiScale = scale;
    list.setRowHeight (juce::roundToInt (rowHeight * scale));
    // A new scale leaves the bounds unchanged, so the layout is redone by hand: at 1.5 the title
    // strip goes from 20 to 30.
    resized();
}

void ValueListColumn::setTitleShown (bool shown)
{
    titleShown = shown;
    repaint();
}

void ValueListColumn::paint (juce::Graphics& g)
{
    if (! titleShown)
        return;

    const auto area = getLocalBounds().removeFromTop (juce::roundToInt (titleHeight * uiScale));
    g.setColour (pyx::palette::textDim);
    g.setFont (juce::Font ((float) area.getHeight() * 0.6f).withExtraKerningFactor (0.08f));
    g.drawText (title, area.reduced (4, 0), juce::Justification::centredLeft, true);
}

void ValueListColumn::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (juce::roundToInt (titleHeight * uiScale));
    list.setBounds (area);
}
