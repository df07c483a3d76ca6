#pragma once

#include "presets/OnePreset.h"

#include <juce_events/juce_events.h>

// The browser's selections of the six metadata columns and its search text.
// An empty selection lets every entry pass; values of one column are
// alternatives; every column and the search must be passed. The user
// interface writes the fields and then sends the change message.
class PresetFilter : public juce::ChangeBroadcaster
{
public:
    // Whether the entry passes one column's selection (a PresetColumn index).
    bool passesColumn (const OnePreset& preset, int column) const;
    // Whether the name contains the search text, letter case ignored.
    bool passesSearch (const OnePreset& preset) const;
    const juce::StringArray& selectionOf (int column) const;
    juce::StringArray& selectionOf (int column);

    juce::StringArray selectedGenres;
    juce::StringArray selectedCategories;
    juce::StringArray selectedSubCategories;
    juce::StringArray selectedBanks;
    juce::StringArray selectedUserTags;
    juce::StringArray selectedAuthors;
    juce::String searchText;
};
