#include "presets/browser/ChooserListBoxModel.h"

#include "ui/controls/Palette.h"

ChooserListBoxModel::ChooserListBoxModel (const juce::String& firstRow)
    : firstRowText (firstRow)
{
}

int ChooserListBoxModel::getNumRows()
{
    return values.size() + 1;
}

void ChooserListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (pyx::palette::accent.withAlpha (0.35f));
    else if (row % 2 == 1)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 8));

    const auto colour = selected ? juce::Colours::white : pyx::palette::text;
    g.setColour (isRowDimmed (row) ? colour.withAlpha ((juce::uint8) 128) : colour);
    g.setFont ((float) height * 0.6f);
    g.drawText (row == 0 ? firstRowText : valueOfRow (row), height / 3, 0, width - height / 2, height,
                juce::Justification::centredLeft, true);
}

void ChooserListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    if (onSelectionChanged)
        onSelectionChanged (lastRowSelected);
}

void ChooserListBoxModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (onRowClicked)
        onRowClicked (row);
}
