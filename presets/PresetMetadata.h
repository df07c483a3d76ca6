#pragma once

#include "presets/OnePreset.h"

// The header a saved preset file carries.
struct PresetMetadata
{
    // The header of an entry: its first category and author.
    static PresetMetadata of (const OnePreset& preset);

    juce::String category;
    juce::StringArray subCategories;
    juce::StringArray genres;
    juce::StringArray userTags;
    juce::String author;
    int rating = 0;
};
