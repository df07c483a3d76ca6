/*
 * Paints a fixed first row above a list of values and passes clicks and selection changes to
 * whichever callbacks are set. Row 0 is the fixed text, so row n shows value n - 1.
 */
#include "presets/browser/ChooserListBoxModel.h"

#include "presets/browser/BrowserRowLook.h"

ChooserListBoxModel::ChooserListBoxModel (const juce::String& firstRow, const juce::Component& list)
    : firstRowText (firstRow), listBox (list)
{
}

int ChooserListBoxModel::getNumRows()
{
    return values.size() + 1;
}

void ChooserListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    const auto look = BrowserRowLook::of (listBox);

    if (selected)
        g.fillAll (look.selection);
    else if (row % 2 == 1)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 8));

    const auto colour = (selected ? look.selectedText : look.text).withAlpha (isRowDimmed (row) ? (juce::uint8) 128
                                                                                                : (juce::uint8) 255);
    // In a row 200 wide and 24 high the text starts at 8 and is 188 wide, leaving 4 free on the
    // right.
    look.drawText (g, row == 0 ? firstRowText : valueOfRow (row), colour, { height / 3, 0, width - height / 2, height });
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
