#pragma once

#include "presets/PresetsList.h"
#include "presets/browser/ValueListColumn.h"

#include <functional>
#include <optional>

// One chooser column of the browser page: a metadata column's values, sorted
// as written (capitals first; an empty value is a row too), under "All". A
// click or an arrow key selects one value, a Ctrl-click adds or removes one,
// a Shift-click a range; "All" is selected exactly when no value is. Values
// the library no longer offers under the other columns' selections are
// dimmed. The owner hears every change and writes the filter. Message thread
// only.
class OneChooserList : public ValueListColumn
{
public:
    OneChooserList (PresetsList& library, const juce::String& columnName);

    // Reads the column's values from the library again.
    void refresh();
    // New values, keeping the selected ones (those that are still there); a
    // selection waiting for values is applied once there are some.
    void setValues (const juce::StringArray& values);

    // The selected values in row order; empty while "All" is selected.
    juce::StringArray getSelectedValues() const;
    // Selects the rows of these values, letter case ignored; none found, or
    // none given, selects "All". While the column lists no values yet, the
    // values wait and are selected when values arrive.
    void selectValues (const juce::StringArray& values);
    const juce::StringArray& getPendingSelection() const noexcept { return pendingSelection; }

    // The values that still lead to a preset; the other rows are dimmed.
    void setOfferedValues (const juce::StringArray& offered);

    // A click on a row as the mouse gives it, Ctrl held or not.
    void clickRow (int row, bool toggle);

    // Told after each change of the selection, the user's or selectValues'.
    std::function<void()> onSelectionChanged;

private:
    void userSelectionChanged (int lastRowSelected);
    void showDimming();
    void tellSelectionChanged();

    PresetsList& library;
    juce::StringArray pendingSelection;
    std::optional<juce::StringArray> offered; // none until the library first says what it offers

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OneChooserList)
};
