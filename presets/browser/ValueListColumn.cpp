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
    : columnName (column), title (titleOf (column).toUpperCase()), firstRowText (firstRow)
{
    list.setModel (this);
    list.setMultipleSelectionEnabled (true);
    list.setClickingTogglesRowSelection (false);
    list.setColour (juce::ListBox::backgroundColourId, pyx::palette::recess);
    list.setOutlineThickness (0);
    addAndMakeVisible (list);
}

void ValueListColumn::setValues (const juce::StringArray& newValues, const juce::StringArray& selected)
{
    values = newValues;
    values.removeEmptyStrings();
    list.updateContent();
    showSelection (selected);
    list.repaint();
}

void ValueListColumn::showSelection (const juce::StringArray& selected)
{
    juce::SparseSet<int> rows;

    for (int i = 0; i < values.size(); ++i)
        if (selected.contains (values[i]))
            rows.addRange ({ i + 1, i + 2 });

    if (rows.isEmpty())
        rows.addRange ({ 0, 1 });

    list.setSelectedRows (rows, juce::dontSendNotification);
}

int ValueListColumn::getNumRows()
{
    return values.size() + 1;
}

void ValueListColumn::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (pyx::palette::accent.withAlpha (0.35f));
    else if (row % 2 == 1)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 8));

    const auto colour = selected ? juce::Colours::white : pyx::palette::text;
    g.setColour (row > 0 && isRowDimmed (row) ? colour.withAlpha ((juce::uint8) 128) : colour);
    g.setFont ((float) height * 0.6f);
    g.drawText (row == 0 ? firstRowText : values[row - 1], height / 3, 0, width - height / 2, height,
                juce::Justification::centredLeft, true);
}

void ValueListColumn::setUiScale (float scale)
{
    uiScale = scale;
    list.setRowHeight (juce::roundToInt (rowHeight * scale));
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
