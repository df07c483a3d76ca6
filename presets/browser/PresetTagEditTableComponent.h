#pragma once

#include "presets/PresetMetadata.h"
#include "presets/browser/OnePresetTagEditColumn.h"

#include <functional>
#include <memory>
#include <vector>

// The tag editor: one column per metadata column it edits, side by side.
// It starts from a preset's tags and keeps the user's choices; its owner
// decides what a choice does (the save dialog keeps them for the new file,
// the browser page writes them to the entry's file) through onEdited.
// Message thread only.
class PresetTagEditTableComponent : public juce::Component
{
public:
    PresetTagEditTableComponent (PresetsList& library, const juce::StringArray& columnNames, int columnWidth, int columnGap);

    // Shows the preset's values; none clears every column.
    void setPreset (const OnePreset* preset);
    // Reads the library's values again, keeping the selections.
    void refresh();

    // The selected values of the column of that name; empty without one.
    juce::StringArray getSelectedValues (const juce::String& columnName) const;
    OnePresetTagEditColumn* findColumn (const juce::String& columnName) const;
    // Shows or hides a column; the shown ones stand side by side in their order.
    void setColumnShown (const juce::String& columnName, bool shown);

    // The header with every edited column replaced by its selection.
    PresetMetadata applyTo (PresetMetadata metadata) const;

    // Told the column and its new selection after each user's click.
    std::function<void (const juce::String& columnName, const juce::StringArray& values)> onEdited;

    void setUiScale (float scale);
    void resized() override;

private:
    std::vector<std::unique_ptr<OnePresetTagEditColumn>> columns;
    const int columnWidth, columnGap;
    float uiScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTagEditTableComponent)
};
