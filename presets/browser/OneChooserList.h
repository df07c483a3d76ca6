#pragma once

#include "presets/PresetsList.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One chooser column of the browser page: a metadata column's values, sorted
// as written (capitals first), under "All" in row 0, which is selected exactly
// when no value is. A click selects one value, a Ctrl-click adds or removes
// one; the selection goes straight into the library's filter. Values the
// filter leaves no preset for are dimmed. Message thread only.
class OneChooserList : public juce::Component,
                       private juce::ListBoxModel
{
public:
    OneChooserList (PresetsList& library, const juce::String& columnName, const juce::String& title);

    // Reads the column's values again, keeping the selected ones.
    void refresh();

    // Row 0 is "All"; value rows follow.
    void clickRow (int row, bool toggle);
    juce::StringArray getSelectedValues() const;
    void setSelectedValues (const juce::StringArray& values);
    bool isRowDimmed (int row) const;

    const juce::StringArray& getValues() const noexcept { return values; }
    const juce::String& getColumnName() const noexcept { return columnName; }
    juce::ListBox& getListBox() noexcept { return list; }

    // Rows, header and text follow the editor's UI scale.
    void setUiScale (float scale);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;

    juce::StringArray& filterSelection();
    void showSelection();

    PresetsList& library;
    const juce::String columnName, title;
    juce::StringArray values;
    juce::ListBox list;
    float uiScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OneChooserList)
};
