/*
 * Maps column names to indices and indices to the fields of an entry, so that filtering, sorting
 * and editing can loop over columns instead of naming fields. Both valuesOf forms share one
 * switch.
 */
#include "presets/PresetColumn.h"

int PresetColumn::indexOf (const juce::String& columnName)
{
    for (int i = 0; i < count; ++i)
        if (columnName == names[(size_t) i])
            return i;

    return -1;
}

const juce::StringArray& PresetColumn::valuesOf (const OnePreset& preset, int column)
{
    // The cast only reaches the shared switch; the caller still gets a const reference.
    return valuesOf (const_cast<OnePreset&> (preset), column);
}

juce::StringArray& PresetColumn::valuesOf (OnePreset& preset, int column)
{
    switch (column)
    {
        case bank:          return preset.bank;
        case categories:    return preset.categories;
        case subCategories: return preset.subCategories;
        case genres:        return preset.genres;
        case userTags:      return preset.userTags;
        // Author, and also an index outside the enum.
        default:            return preset.author;
    }
}

juce::String PresetColumn::firstValueOf (const OnePreset& preset, int column)
{
    const auto& values = valuesOf (preset, column);
    return values.isEmpty() ? juce::String() : values[0];
}

bool PresetColumn::isListColumn (int column)
{
    return column == subCategories || column == genres || column == userTags;
}
