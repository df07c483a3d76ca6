#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace juce
{
class PopupMenu;
}

class MatrixTree;

// The grouped menu from which the editor picks a modulation destination, as
// plain data: the top-level entries first, then one sub-menu per group that
// has entries. Item id 1 is "no destination"; destination d of the tree's
// list has id d + 2.
struct ModulationTargetMenu
{
    static constexpr int noDestinationId = 1;
    static constexpr int firstDestinationId = 2;

    struct Item
    {
        int itemId;
        juce::String text;
        bool enabled;
    };

    struct SubMenu
    {
        juce::String title;
        std::vector<Item> items;
    };

    std::vector<Item> items;
    std::vector<SubMenu> subMenus;

    // isTicked, when given, ticks the items whose id it accepts.
    juce::PopupMenu toPopupMenu (const std::function<bool (int itemId)>& isTicked = {}) const;
};

// The 28 destination groups, in menu order: "Osc 1".."Osc 3",
// "Sampler 4".."Sampler 6", "Filter 1", "Filter 2", "LFO 1".."LFO 3",
// "G-Env 1".."G-Env 3", "Insert FX 1".."Insert FX 5", "Send FX 1", "Send FX 2",
// "MOD ENV 1".."MOD ENV 4", "FILTER ENV ", "AMP ENV ", "EQ ". A destination
// belongs to the first group whose name begins its display name, ignoring case.
juce::StringArray buildModulationTargetGroupNames();

// The tree's destination menu, rebuilt first when the destinations' display
// names or the tree's samplerHasZones flags changed since it was last built.
// Message thread.
const ModulationTargetMenu& getModulationDestinationMenu (MatrixTree& tree);

// The same menu as a juce::PopupMenu.
juce::PopupMenu buildModulationDestinationList (MatrixTree& tree);

// False for the zone-specific parameters (display names ending "Velocity",
// "Key Track", "Start", "End" or "Xfade") of a sampler group (3..5) whose slot
// holds more than one zone; true otherwise.
bool isModulationTargetAllowed (const MatrixTree& tree, const juce::String& displayName, int groupIndex);
