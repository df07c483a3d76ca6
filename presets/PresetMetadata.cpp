/*
 * Copies an entry's metadata into a plain value that stays as it is when the entry changes later,
 * with "" for a missing category or author.
 */
#include "presets/PresetMetadata.h"

#include "presets/PresetColumn.h"

PresetMetadata PresetMetadata::of (const OnePreset& preset)
{
    PresetMetadata metadata;
    metadata.category = PresetColumn::firstValueOf (preset, PresetColumn::categories);
    metadata.subCategories = preset.subCategories;
    metadata.genres = preset.genres;
    metadata.userTags = preset.userTags;
    metadata.author = PresetColumn::firstValueOf (preset, PresetColumn::author);
    metadata.rating = preset.rating;
    return metadata;
}
