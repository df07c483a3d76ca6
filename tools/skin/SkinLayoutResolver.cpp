/*
 * Places rows on the canvas they are drawn on by climbing through named parents to a page or the
 * root, and joins the tables of one file so that the climb can reach parents from another table.
 */
#include "tools/skin/SkinLayoutResolver.h"

namespace pyx::skin
{
std::optional<RowPlacement> placeRow (const LayoutTable& table, const LayoutRow& row)
{
    const juce::Rectangle<int> own { row.x, row.y, row.w, row.h };

    if (row.parent.isEmpty())
        return RowPlacement { nullptr, own };

    for (const auto& candidate : table.rows)
    {
        if (candidate.name != row.parent)
            continue;

        // The row's own position already counts from the page's corner, so the climb stops here.
        if (candidate.kind == Kind::page)
            return RowPlacement { &candidate, own };

        if (candidate.kind == Kind::layer)
            return {};

        auto placement = placeRow (table, candidate);

        if (! placement)
            return {};

        // Adds the parent's offset: a row at 10, 5 in a section at 16, 40 lands at 26, 45.
        placement->area = own + placement->area.getPosition();
        return placement;
    }

    return {};
}

std::vector<LayoutTable> mergeByFile (const std::vector<LayoutTable>& tables)
{
    std::vector<LayoutTable> merged;

    for (const auto& table : tables)
    {
        auto found = std::find_if (merged.begin(), merged.end(),
                                   [&] (const LayoutTable& m) { return m.file == table.file; });

        if (found == merged.end())
            merged.push_back (table);
        else
        {
            found->rows.insert (found->rows.end(), table.rows.begin(), table.rows.end());
            // A name that already has attributes keeps them, so the earlier table wins.
            found->attributes.insert (table.attributes.begin(), table.attributes.end());
        }
    }

    return merged;
}
} // namespace pyx::skin
