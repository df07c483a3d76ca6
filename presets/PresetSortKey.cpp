/*
 * Compares two entries by the chosen column, then by name in natural order, where "Pad 2" precedes
 * "Pad 10". Direction multiplies the result: descending, rating 5 against 3 gives -1 and goes
 * first.
 */
#include "presets/PresetSortKey.h"

#include "presets/PresetColumn.h"

int PresetSortKey::compare (const OnePreset& a, const OnePreset& b) const
{
    if (columnId == byCategory)
    {
        const auto order = PresetColumn::firstValueOf (a, PresetColumn::categories)
                               .compareNatural (PresetColumn::firstValueOf (b, PresetColumn::categories));
        if (order != 0)
            return order * direction;
    }
    else if (columnId == byRating && a.rating != b.rating)
    {
        return (a.rating < b.rating ? -1 : 1) * direction;
    }

    return a.name.compareNatural (b.name) * direction;
}
