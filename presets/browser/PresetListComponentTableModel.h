#pragma once

#include "presets/browser/PresetListComponent.h"

// The preset table's rows: one per preset of the library's filtered list,
// its name and first category drawn, its rating cell a RatingStarsComponent.
// The selection (only the name and category cells) makes the row's preset the
// library's current one; a double-click or Enter opens it; a header click
// sorts the filtered list. Message thread only.
class PresetListComponent::TableModel : public juce::TableListBoxModel
{
public:
    TableModel (PresetListComponent& owner, PresetsList& presetsList);

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& e) override;
    void returnKeyPressed (int lastRowSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void sortOrderChanged (int columnId, bool forwards) override;

private:
    PresetListComponent& owner;
    PresetsList& presetsList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableModel)
};
