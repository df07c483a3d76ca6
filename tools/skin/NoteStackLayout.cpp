// The stack of the arpeggiator and chord-memory editors over the pages' area.
// One editor shows on the lower part with the small background behind it,
// which covers the sampler and envelope row above it whole; both show on the
// large background over the whole area. The show-all button lies in the gap
// between the two editors, so it stays clear of them in either view.

#include "tools/skin/SkinLayoutTable.h"

namespace pyx::skin
{
namespace
{
constexpr auto stack = "arpQordCombo", allBackground = "ArpQordComboBackground",
               oneBackground = "ArpQordComboBackgroundSmall";
// The one-panel background starts with the window's second row.
constexpr int oneBackgroundY = 256 - pagesY;
constexpr int buttonW = 80, buttonH = 16, buttonX = pagesWidth - 8 - buttonW;
constexpr int buttonY = noteEditorHeight + (pagesHeight - 2 * noteEditorHeight - buttonH) / 2;
} // namespace

LayoutRow noteSlotSwitchRow (const juce::String& prefix, bool named)
{
    return { named ? prefix + "OffOnButton" : juce::String(), named ? prefix + "Editor" : juce::String(),
             140, 5, 24, 16, "ON", Kind::toggle };
}

LayoutTable noteStackLayout()
{
    using K = Kind;
    return { "layout.xml",
             {
                 // name                     parent         x    y                          w           h   label  kind
                 { stack,                    "",      pagesX, pagesY, pagesWidth, pagesHeight, "", K::layer },
                 { allBackground,            stack,         0,   0, pagesWidth, pagesHeight, "", K::page },
                 { "",                       allBackground, buttonX, buttonY, buttonW, buttonH, "SHOW ONE", K::button },
                 { oneBackground,            stack,         0, oneBackgroundY, pagesWidth, pagesHeight - oneBackgroundY,
                   "Note Editors", K::page },
                 { "",                       oneBackground, 10, 36, 520, 14,
                   "ARP and QORD choose the editor shown below; SHOW BOTH stacks the two.", K::text },
                 { "",                       oneBackground, buttonX, buttonY - oneBackgroundY, buttonW, buttonH,
                   "SHOW BOTH", K::button },
                 { "showAllButton",          stack,         buttonX, buttonY, buttonW, buttonH, "", K::button },
                 noteSlotSwitchRow ("arp", true),
                 noteSlotSwitchRow ("qord", true),
             } };
}
} // namespace pyx::skin
