#pragma once

#include "presets/OnePreset.h"

// The order of the preset table: by name (1), rating (2) or category (3),
// ascending (+1) or descending (-1); equal values fall back to the names.
struct PresetSortKey
{
    enum Column { none = 0, byName = 1, byRating = 2, byCategory = 3 };

    // Below 0 when a goes first.
    int compare (const OnePreset& a, const OnePreset& b) const;

    int columnId = byName;
    int direction = 1;
};
