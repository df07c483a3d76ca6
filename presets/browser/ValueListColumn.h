#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A column of metadata values as the browser's lists show them: a dim title
// over a list with a fixed first row ("All", "None") that is selected
// exactly when no value is, rows striped, the selection in the accent
// colour, values no preset offers at half strength. Rows, title and text
// follow the UI scale. Message thread only.
class ValueListColumn : public juce::Component,
                        protected juce::ListBoxModel
{
public:
    ValueListColumn (const juce::String& columnName, const juce::String& firstRowText);

    const juce::StringArray& getValues() const noexcept { return values; }
    const juce::String& getColumnName() const noexcept { return columnName; }
    juce::ListBox& getListBox() noexcept { return list; }

    // Whether a value row is drawn dimmed; row 0 never is.
    virtual bool isRowDimmed (int) const { return false; }

    // Whether the column draws its title; a column whose owner puts a header
    // over it leaves the place empty.
    void setTitleShown (bool shown);

    void setUiScale (float scale);
    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    void setValues (const juce::StringArray& newValues, const juce::StringArray& selected);
    // Selects the rows of the values, or the first row when none is there.
    void showSelection (const juce::StringArray& selected);

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;

    const juce::String columnName;
    juce::StringArray values;

private:
    const juce::String title, firstRowText;
    juce::ListBox list;
    float uiScale = 1.0f;
    bool titleShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueListColumn)
};
