#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The rows of a column of metadata values, as the browser's chooser and
// tag-editor columns show them: a fixed first row ("All", "None") above the
// values, rows striped, the selection and the text in the skin's row colours
// and browser font (taken from the list box's look), dimmed rows at half
// strength. The column that owns the list box decides what a click or a
// selection change means. Message thread only.
class ChooserListBoxModel : public juce::ListBoxModel
{
public:
    // The rows take their colours and font from the list box they are drawn in.
    ChooserListBoxModel (const juce::String& firstRowText, const juce::Component& listBox);

    // The value rows, row 1 onwards; empty values are rows too.
    const juce::StringArray& getValues() const noexcept { return values; }
    void setValues (const juce::StringArray& newValues) { values = newValues; }
    // The value a row shows; "" for row 0 and rows beyond the values.
    juce::String valueOfRow (int row) const { return row > 0 ? values[row - 1] : juce::String(); }

    // The rows drawn at half strength; row 0 never is.
    void setDimmedRows (const juce::SparseSet<int>& rows) { dimmedRows = rows; }
    bool isRowDimmed (int row) const { return row > 0 && dimmedRows.contains (row); }

    // Told the list box's last selected row after each change of its selection
    // with notification (a click, an arrow key, a selection set with notification).
    std::function<void (int lastRowSelected)> onSelectionChanged;
    // Told each click on a row, after the list box has selected by it.
    std::function<void (int row)> onRowClicked;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

private:
    const juce::String firstRowText;
    const juce::Component& listBox;
    juce::StringArray values;
    juce::SparseSet<int> dimmedRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChooserListBoxModel)
};
