/*
 * Lays out a row of tag columns and passes the user's selections between a preset, the owner and a
 * metadata header. The constructor makes one column per name; later calls look columns up by that
 * name, and an unknown name is ignored or gives an empty list. The selections live in the columns
 * themselves, and applyTo reads them from there.
 */
#include "presets/browser/PresetTagEditTableComponent.h"

#include "presets/PresetColumn.h"

PresetTagEditTableComponent::PresetTagEditTableComponent (PresetsList& library, const juce::StringArray& columnNames,
                                                          int width, int gap)
    : columnWidth (width), columnGap (gap)
{
    for (const auto& name : columnNames)
    {
        columns.push_back (std::make_unique<OnePresetTagEditColumn> (library, name));
        auto& column = *columns.back();
        // The captured reference stays good when the vector grows, as only the pointers move, not
        // the columns they own.
        column.onClicked = [this, &column]
        {
            if (onEdited)
                onEdited (column.getColumnName(), column.getSelectedValues());
        };
        addAndMakeVisible (column);
    }
}

void PresetTagEditTableComponent::setPreset (const OnePreset* preset)
{
    for (auto& column : columns)
        column->setSelectedValues (preset != nullptr ? PresetColumn::valuesOf (*preset, PresetColumn::indexOf (column->getColumnName())) : juce::StringArray());
}

void PresetTagEditTableComponent::refresh()
{
    for (auto& column : columns)
        column->refresh();
}

OnePresetTagEditColumn* PresetTagEditTableComponent::findColumn (const juce::String& columnName) const
{
    for (auto& column : columns)
        if (column->getColumnName() == columnName)
            return column.get();

    return nullptr;
}

void PresetTagEditTableComponent::setColumnShown (const juce::String& columnName, bool shown)
{
    if (auto* column = findColumn (columnName))
    {
        column->setVisible (shown);
        resized();
    }
}

juce::StringArray PresetTagEditTableComponent::getSelectedValues (const juce::String& columnName) const
{
    const auto* column = findColumn (columnName);
    return column != nullptr ? column->getSelectedValues() : juce::StringArray();
}

PresetMetadata PresetTagEditTableComponent::applyTo (PresetMetadata metadata) const
{
    // A column that is present but has nothing selected empties its field; a field without a
    // column keeps its value.
    const auto take = [this] (const char* name, juce::StringArray& field)
    {
        if (findColumn (name) != nullptr)
            field = getSelectedValues (name);
    };

    take ("Genres", metadata.genres);
    take ("SubCategories", metadata.subCategories);
    take ("UserTags", metadata.userTags);
    return metadata;
}

void PresetTagEditTableComponent::setUiScale (float scale)
{
    uiScale = scale;

    for (auto& column : columns)
        column->setUiScale (scale);

    resized();
}

void PresetTagEditTableComponent::resized()
{
    // Width 100, gap 10 and scale 1.5 give 150 and 15, so the shown columns start at 0, 165 and
    // 330; a hidden one leaves no hole.
    const auto w = juce::roundToInt (columnWidth * uiScale), gap = juce::roundToInt (columnGap * uiScale);

    int x = 0;

    for (auto& column : columns)
    {
        if (! column->isVisible())
            continue;

        column->setBounds (x, 0, w, getHeight());
        x += w + gap;
    }
}
