#pragma once

#include "presets/PresetsList.h"
#include "presets/browser/ValueListColumn.h"

#include <functional>

// One column of the tag editor: a metadata column's values in library order
// under "None". A click on a value switches it on or off; "Categories" and
// "Author" hold one value at most, so a click there replaces it. Message
// thread only.
class OnePresetTagEditColumn : public ValueListColumn
{
public:
    OnePresetTagEditColumn (PresetsList& library, const juce::String& columnName);

    // Reads the column's values again, keeping the selection.
    void refresh();

    // Selects the given values, compared exactly, and scrolls the first lit
    // row into view (again after each layout).
    void setSelectedValues (const juce::StringArray& selected);
    const juce::StringArray& getSelectedValues() const noexcept { return selectedValues; }
    bool isSingleSelect() const;

    // Row 0 is "None"; value rows follow.
    void clickRow (int row);

    // Told after a user's click changed the selection.
    std::function<void()> onClicked;

    void resized() override;

private:
    void showFirstLitRow();

    PresetsList& library;
    juce::StringArray selectedValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnePresetTagEditColumn)
};
