#include "engine/modulation/ModulationTargetMenu.h"

#include "core/modulation/PyxModulationDestination.h"
#include "engine/modulation/MatrixTree.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace
{
constexpr int firstSamplerGroup = 3;
const char* const noDestinationText = "----------";

bool endsWithAnyIgnoringCase (const juce::String& text, std::initializer_list<const char*> endings)
{
    for (const auto* ending : endings)
        if (text.endsWithIgnoreCase (ending))
            return true;

    return false;
}

// Mid/side sampler parameters are never modulation targets.
bool isHiddenTarget (const juce::String& name)
{
    return endsWithAnyIgnoringCase (name, { "MSPan", "MSVolume", "MSWidth" });
}

int findGroup (const juce::StringArray& groups, const juce::String& name)
{
    for (int g = 0; g < groups.size(); ++g)
        if (name.startsWithIgnoreCase (groups[g]))
            return g;

    return -1;
}

juce::StringArray getDisplayNames (const MatrixTree& tree)
{
    juce::StringArray names;

    for (auto* destination : tree.destinations)
        names.add (destination->displayName);

    return names;
}

ModulationTargetMenu buildMenu (const MatrixTree& tree, const juce::StringArray& names)
{
    const auto groups = buildModulationTargetGroupNames();
    ModulationTargetMenu menu;
    menu.items.push_back ({ ModulationTargetMenu::noDestinationId, noDestinationText, true });

    std::vector<std::vector<ModulationTargetMenu::Item>> groupItems ((size_t) groups.size());

    for (int d = 0; d < names.size();)
    {
        const int g = findGroup (groups, names[d]);

        if (g < 0)
        {
            if (! names[d].startsWithIgnoreCase ("Sampler"))
                menu.items.push_back ({ d + ModulationTargetMenu::firstDestinationId, names[d].toUpperCase(), true });

            ++d;
            continue;
        }

        // The whole run of neighbours in the same group goes to its sub-menu.
        for (; d < names.size() && names[d].startsWithIgnoreCase (groups[g]); ++d)
        {
            const auto& name = names[d];

            if (isHiddenTarget (name))
                continue;

            const bool enabled = isModulationTargetAllowed (tree, name, g) && ! name.endsWithIgnoreCase ("Gain (Env)");
            groupItems[(size_t) g].push_back ({ d + ModulationTargetMenu::firstDestinationId, name.toUpperCase(), enabled });
        }
    }

    for (int g = 0; g < groups.size(); ++g)
        if (! groupItems[(size_t) g].empty())
            menu.subMenus.push_back ({ groups[g].toUpperCase(), std::move (groupItems[(size_t) g]) });

    return menu;
}
} // namespace

juce::PopupMenu ModulationTargetMenu::toPopupMenu (const std::function<bool (int itemId)>& isTicked) const
{
    const auto addItems = [&isTicked] (juce::PopupMenu& menu, const std::vector<Item>& list) {
        for (const auto& item : list)
            menu.addItem (item.itemId, item.text, item.enabled, isTicked != nullptr && isTicked (item.itemId));
    };

    juce::PopupMenu menu;
    addItems (menu, items);

    for (const auto& subMenu : subMenus)
    {
        juce::PopupMenu sub;
        addItems (sub, subMenu.items);
        menu.addSubMenu (subMenu.title, sub, true);
    }

    return menu;
}

juce::StringArray buildModulationTargetGroupNames()
{
    juce::StringArray groups;

    const auto addNumbered = [&groups] (const juce::String& prefix, int first, int last) {
        for (int n = first; n <= last; ++n)
            groups.add (prefix + juce::String (n));
    };

    addNumbered ("Osc ", 1, 3);
    addNumbered ("Sampler ", 4, 6);
    addNumbered ("Filter ", 1, 2);
    addNumbered ("LFO ", 1, 3);
    addNumbered ("G-Env ", 1, 3);
    addNumbered ("Insert FX ", 1, 5);
    addNumbered ("Send FX ", 1, 2);
    addNumbered ("MOD ENV ", 1, 4);
    groups.add ("FILTER ENV ");
    groups.add ("AMP ENV ");
    groups.add ("EQ ");
    return groups;
}

const ModulationTargetMenu& getModulationDestinationMenu (MatrixTree& tree)
{
    auto names = getDisplayNames (tree);
    const bool built = ! tree.destinationMenu.items.empty();

    if (! built || names != tree.menuNames || tree.samplerHasZones != tree.menuSamplerFlags)
    {
        tree.destinationMenu = buildMenu (tree, names);
        tree.menuNames = std::move (names);
        tree.menuSamplerFlags = tree.samplerHasZones;
    }

    return tree.destinationMenu;
}

juce::PopupMenu buildModulationDestinationList (MatrixTree& tree)
{
    return getModulationDestinationMenu (tree).toPopupMenu();
}

bool isModulationTargetAllowed (const MatrixTree& tree, const juce::String& displayName, int groupIndex)
{
    const int slot = groupIndex - firstSamplerGroup;

    if (! juce::isPositiveAndBelow (slot, MatrixTree::numSamplerSlots) || ! tree.samplerHasZones[(size_t) slot])
        return true;

    return ! endsWithAnyIgnoringCase (displayName, { "Velocity", "Key Track", "Start", "End", "Xfade" });
}
