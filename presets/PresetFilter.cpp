/*
 * Tests one entry against the selection of one column or against the search text. It keeps no
 * results: the caller combines the columns, which lets it see which of them rejected an entry.
 */
#include "presets/PresetFilter.h"

#include <utility>

#include "presets/PresetColumn.h"

const juce::StringArray& PresetFilter::selectionOf (int column) const
{
    switch (column)
    {
        case PresetColumn::bank:          return selectedBanks;
        case PresetColumn::categories:    return selectedCategories;
        case PresetColumn::subCategories: return selectedSubCategories;
        case PresetColumn::genres:        return selectedGenres;
        case PresetColumn::userTags:      return selectedUserTags;
        default:                          return selectedAuthors;
    }
}

juce::StringArray& PresetFilter::selectionOf (int column)
{
    return const_cast<juce::StringArray&> (std::as_const (*this).selectionOf (column));
}

bool PresetFilter::passesColumn (const OnePreset& preset, int column) const
{
    const auto& selection = selectionOf (column);

    if (selection.isEmpty())
        return true;

    // An entry without a value is tested as "", so it passes only if the selection itself contains
    // "".
    if (! PresetColumn::isListColumn (column))
        return selection.contains (PresetColumn::firstValueOf (preset, column));

    // One shared value is enough: genres "A;B" pass a selection of "B" and "C".
    for (const auto& value : PresetColumn::valuesOf (preset, column))
        if (selection.contains (value))
            return true;

    return false;
}

bool PresetFilter::passesSearch (const OnePreset& preset) const
{
    return searchText.isEmpty() || preset.name.containsIgnoreCase (searchText);
}
