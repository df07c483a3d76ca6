#pragma once

#include "presets/PresetsList.h"
#include "presets/browser/ValueListColumn.h"

// One chooser column of the browser page: a metadata column's values, sorted
// as written (capitals first), under "All". A click selects one value, a
// Ctrl-click adds or removes one; the selection goes straight into the
// library's filter. Values the filter leaves no preset for are dimmed.
// Message thread only.
class OneChooserList : public ValueListColumn
{
public:
    OneChooserList (PresetsList& library, const juce::String& columnName);

    // Reads the column's values again, keeping the selected ones.
    void refresh();

    // Row 0 is "All"; value rows follow.
    void clickRow (int row, bool toggle);
    juce::StringArray getSelectedValues() const;
    // Selects the values, letter case ignored, and filters by them.
    void setSelectedValues (const juce::StringArray& values);
    bool isRowDimmed (int row) const override;

private:
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;

    PresetsList& library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OneChooserList)
};
