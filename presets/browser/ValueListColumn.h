#pragma once

#include "presets/browser/ChooserListBoxModel.h"

// A column of metadata values as the browser's lists show them: a dim title
// over a list box whose rows a ChooserListBoxModel paints, with a fixed first
// row ("All", "None") that is selected exactly when no value is. Rows, title
// and text follow the UI scale. Message thread only.
class ValueListColumn : public juce::Component
{
public:
    ValueListColumn (const juce::String& columnName, const juce::String& firstRowText);
    ~ValueListColumn() override;

    const juce::StringArray& getValues() const noexcept { return model.getValues(); }
    const juce::String& getColumnName() const noexcept { return columnName; }
    juce::ListBox& getListBox() noexcept { return list; }

    // Whether a value row is drawn dimmed; row 0 never is.
    bool isRowDimmed (int row) const { return model.isRowDimmed (row); }

    // Whether the column draws its title; a column whose owner puts a header
    // over it leaves the place empty.
    void setTitleShown (bool shown);
    bool isTitleShown() const noexcept { return titleShown; }

    void setUiScale (float scale);
    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    // New value rows, the given values shown selected.
    void setValues (const juce::StringArray& newValues, const juce::StringArray& selected);
    // Selects the rows of the values, or the first row when none is there,
    // without telling the model.
    void showSelection (const juce::StringArray& selected);
    // The rows holding these values, letter case compared or ignored.
    juce::SparseSet<int> rowsOf (const juce::StringArray& selected, bool ignoreCase) const;

    const juce::String columnName;
    juce::ListBox list;
    ChooserListBoxModel model;

private:
    const juce::String title;
    float uiScale = 1.0f;
    bool titleShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueListColumn)
};
