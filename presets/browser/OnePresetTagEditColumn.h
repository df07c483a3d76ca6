#pragma once

#include "presets/PresetsList.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One column of the tag editor: a metadata column's values in library order
// under "None" in row 0, which is selected exactly when no value is. A click
// on a value switches it on or off; "Categories" and "Author" hold one value
// at most, so a click there replaces it. Message thread only.
class OnePresetTagEditColumn : public juce::Component,
                               private juce::ListBoxModel
{
public:
    OnePresetTagEditColumn (PresetsList& library, const juce::String& columnName, const juce::String& title);

    // Reads the column's values again, keeping the selection.
    void refresh();

    // Selects the given values, compared exactly; others are dropped.
    void setSelectedValues (const juce::StringArray& selected);
    const juce::StringArray& getSelectedValues() const noexcept { return selectedValues; }
    const juce::StringArray& getValues() const noexcept { return values; }
    const juce::String& getColumnName() const noexcept { return columnName; }
    bool isSingleSelect() const;

    // Row 0 is "None"; value rows follow.
    void clickRow (int row);
    juce::ListBox& getListBox() noexcept { return list; }

    void setUiScale (float scale);
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void showSelection();

    PresetsList& library;
    const juce::String columnName, title;
    juce::StringArray values, selectedValues;
    juce::ListBox list;
    float uiScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnePresetTagEditColumn)
};
