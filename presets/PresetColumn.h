#pragma once

#include "presets/OnePreset.h"

#include <array>

// One metadata column of a scan: the entries its own selection rejects, every
// value of the library and the values it offers under the current filter.
struct PresetColumn
{
    enum Index { bank, categories, subCategories, genres, userTags, author, count };

    static constexpr std::array<const char*, count> names { "Bank", "Categories", "SubCategories",
                                                            "Genres", "UserTags", "Author" };

    // The index of a column name, or -1.
    static int indexOf (const juce::String& columnName);
    // The entry's field that a column reads.
    static const juce::StringArray& valuesOf (const OnePreset& preset, int column);
    static juce::StringArray& valuesOf (OnePreset& preset, int column);
    // The value a single-value column ("Bank", "Categories", "Author") matches:
    // the first of the field, or "".
    static juce::String firstValueOf (const OnePreset& preset, int column);
    static bool isListColumn (int column);

    juce::String name;
    juce::Array<OnePreset*> excludedPresets;
    juce::StringArray allValues;
    juce::StringArray offeredValues;
};
