// The table browser's band on its page: the six slot tabs, the view toggle,
// the search box (one per side, in the same place) and the close button.
// The browser lays out its folder combos and views below the band itself.

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
LayoutTable browserLayout()
{
    using K = Kind;
    constexpr auto page = "TablesBrowser";
    constexpr int pageWidth = 632, tabX = 96, tabW = 50, tabGap = 4, bandY = 14;

    LayoutTable table { "layout.xml", {} };

    for (int i = 0; i < 6; ++i)
    {
        const auto sampler = i >= 3;
        const auto n = juce::String (i % 3 + 1);
        table.rows.push_back ({ (sampler ? "TablesBrowserSamplerOscButton" : "TablesBrowserOscButton") + n, page,
                                tabX + i * (tabW + tabGap), bandY, tabW, 18, (sampler ? "SMP " : "OSC ") + n, K::tab });
    }

    for (const auto& row : std::vector<LayoutRow> {
             // name                            parent  x    y      w    h   label   kind
             { "TableBrowserViewToggleButton",  page,   428, bandY + 1, 24, 16, "TREE", K::toggle },
             { "TablesBrowserSearchBox",        page,   492, bandY, 108, 18, "",     K::field },
             closeButtonRow ("TablesBrowserCloseButton", page, pageWidth),
         })
        table.rows.push_back (row);

    return table;
}
} // namespace pyx::skin
