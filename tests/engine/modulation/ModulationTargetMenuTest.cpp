/*
 * Checks how modulation destinations become a grouped menu, which entries are left out or
 * disabled, and when the cached menu is rebuilt. Registering destinations with an evaluator makes
 * their names available through the tree, and getModulationDestinationMenu builds the menu and
 * stores it in that tree. The helpers here read the stored copy, so that function has to run
 * before they are used and again after a change to names or sampler flags. The popup variant is
 * walked separately to compare its texts, ids and enabled states.
 */
#include "engine/modulation/ModulationTargetMenu.h"

#include "core/modulation/PyxModulationDestination.h"
#include "engine/modulation/MatrixTree.h"
#include "engine/modulation/PyxModulationMatrix.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>

using Item = ModulationTargetMenu::Item;

// Beside the item's own namespace, so that comparisons of item lists find them.
static bool operator== (const Item& a, const Item& b)
{
    return a.itemId == b.itemId && a.text == b.text && a.enabled == b.enabled;
}

static std::ostream& operator<< (std::ostream& out, const Item& item)
{
    // Google Test prints items through this when a list comparison fails, so a mismatch shows ids
    // and texts instead of raw bytes.
    return out << item.itemId << " '" << item.text << "'" << (item.enabled ? "" : " (disabled)");
}

namespace
{

// A tree whose destinations carry the given display names, in this order
// (destination d gets menu id d + 2).
class TargetMenu : public ::testing::Test
{
protected:
    void addDestinations (std::initializer_list<const char*> displayNames)
    {
        for (const auto* name : displayNames)
        {
            // Ids are "id0", "id1" and so on across calls. They differ from the display names,
            // which are what the menu groups by.
            destinations.emplace_back ("id" + juce::String ((int) destinations.size()), name, false);
            evaluator.addDestination (&destinations.back());
        }
    }

    // Matches the title exactly, trailing spaces included, and returns null when the group has no
    // submenu. The pointer refers to the cached menu, so fetch it again after a rebuild.
    const std::vector<Item>* subMenu (const juce::String& title) const
    {
        for (const auto& sub : tree->destinationMenu.subMenus)
            if (sub.title == title)
                return &sub.items;

        return nullptr;
    }

    juce::StringArray subMenuTitles() const
    {
        juce::StringArray titles;
        for (const auto& sub : tree->destinationMenu.subMenus)
            titles.add (sub.title);
        return titles;
    }

    MatrixTree::Ptr tree { new MatrixTree ("ModMatrix", 16) };
    // A deque keeps the addresses of its elements when it grows at the end. The evaluator is given
    // pointers to them, which a growing vector would leave dangling.
    std::deque<PyxModulationDestination> destinations;
    PyxModulationMatrix evaluator { tree, false };
};
} // namespace

TEST (ModulationTargetGroups, AreTheTwentyEightGroupsInMenuOrder)
{
    const auto groups = buildModulationTargetGroupNames();

    // 3 oscillators, 3 samplers, 2 filters, 3 LFOs, 3 gate envelopes, 5 insert and 2 send effects,
    // 4 modulation envelopes and 3 single groups make 28. The trailing spaces of the last three
    // are part of their names.
    ASSERT_EQ (groups.size(), 28);
    EXPECT_EQ (groups.joinIntoString ("|"),
               "Osc 1|Osc 2|Osc 3|Sampler 4|Sampler 5|Sampler 6|Filter 1|Filter 2|LFO 1|LFO 2|LFO 3"
               "|G-Env 1|G-Env 2|G-Env 3|Insert FX 1|Insert FX 2|Insert FX 3|Insert FX 4|Insert FX 5"
               "|Send FX 1|Send FX 2|MOD ENV 1|MOD ENV 2|MOD ENV 3|MOD ENV 4|FILTER ENV |AMP ENV |EQ ");
}

TEST_F (TargetMenu, GroupsRunsByPrefixAndLeavesOutOrDisablesWhatCannotBeModulated)
{
    addDestinations ({ "Volume All",                // 2: ungrouped
                       "Osc 1 Morph",               // 3
                       "OSC 1 MSPan",               // 4: never offered
                       "Filter 1 Cutoff",           // 5: interrupts the Osc 1 run
                       "Osc 1 Detune",              // 6: back in Osc 1
                       "Sampler 4 Start",           // 7
                       "Sampler 4 Gain (Env)",      // 8: always disabled
                       "Sampler 4 msvolume",        // 9: never offered
                       "Sampler Orphan",            // 10: a sampler name outside every group
                       "Filter Env Attack",         // 11: the filter envelope, not filter slot 1
                       "Mod Env 3 Decay",           // 12
                       "Send Fx 2 Level",           // 13
                       "Osc 2 MSWidth" });          // 14: its group stays empty

    const auto& menu = getModulationDestinationMenu (*tree);

    // Id 1 belongs to the dashed entry. Destinations left out still use up their id, so the
    // remaining ids keep pointing at the right destination.
    EXPECT_EQ (menu.items, (std::vector<Item> { { 1, "----------", true }, { 2, "VOLUME ALL", true } }));
    // Submenus follow the group order, not registration: FILTER ENV comes last although it was
    // registered before Mod Env 3. Osc 2 is absent because its only entry was left out.
    EXPECT_EQ (subMenuTitles().joinIntoString ("|"), "OSC 1|SAMPLER 4|FILTER 1|SEND FX 2|MOD ENV 3|FILTER ENV ");

    EXPECT_EQ (*subMenu ("OSC 1"), (std::vector<Item> { { 3, "OSC 1 MORPH", true }, { 6, "OSC 1 DETUNE", true } }));
    EXPECT_EQ (*subMenu ("SAMPLER 4"),
               (std::vector<Item> { { 7, "SAMPLER 4 START", true }, { 8, "SAMPLER 4 GAIN (ENV)", false } }));
    EXPECT_EQ (*subMenu ("FILTER 1"), (std::vector<Item> { { 5, "FILTER 1 CUTOFF", true } }));
    EXPECT_EQ (*subMenu ("SEND FX 2"), (std::vector<Item> { { 13, "SEND FX 2 LEVEL", true } }));
    EXPECT_EQ (*subMenu ("MOD ENV 3"), (std::vector<Item> { { 12, "MOD ENV 3 DECAY", true } }));
    EXPECT_EQ (*subMenu ("FILTER ENV "), (std::vector<Item> { { 11, "FILTER ENV ATTACK", true } }));
}

TEST_F (TargetMenu, ZoneSpecificSamplerTargetsAreDisabledWhileTheirSlotHoldsZones)
{
    addDestinations ({ "Sampler 4 Start", "Sampler 4 Key Track", "Sampler 4 Pan", "Sampler 5 Xfade" });

    struct Case
    {
        std::array<bool, 3> hasZones;
        std::vector<Item> sampler4, sampler5;
    };

    // Flag 0 belongs to sampler 4 and flag 1 to sampler 5. Start, Key Track and Xfade follow the
    // flag of their own slot, while Pan stays enabled.
    const Case cases[] = {
        { { true, false, false },
          { { 2, "SAMPLER 4 START", false }, { 3, "SAMPLER 4 KEY TRACK", false }, { 4, "SAMPLER 4 PAN", true } },
          { { 5, "SAMPLER 5 XFADE", true } } },
        { { false, true, false },
          { { 2, "SAMPLER 4 START", true }, { 3, "SAMPLER 4 KEY TRACK", true }, { 4, "SAMPLER 4 PAN", true } },
          { { 5, "SAMPLER 5 XFADE", false } } },
    };

    for (const auto& c : cases)
    {
        tree->samplerHasZones = c.hasZones;
        getModulationDestinationMenu (*tree);

        EXPECT_EQ (*subMenu ("SAMPLER 4"), c.sampler4);
        EXPECT_EQ (*subMenu ("SAMPLER 5"), c.sampler5);
    }

    // The flags of the last case still apply here, so sampler 5 holds zones. The slot argument
    // counts from 0 with the oscillators first, which makes Osc 1 slot 0 and Sampler 5 slot 4.
    EXPECT_FALSE (isModulationTargetAllowed (*tree, "Sampler 5 velocity", 4));
    EXPECT_TRUE (isModulationTargetAllowed (*tree, "Osc 1 Start", 0));
}

TEST_F (TargetMenu, IsRebuiltOnlyWhenNamesOrSamplerFlagsChange)
{
    addDestinations ({ "Osc 1 Morph" });
    getModulationDestinationMenu (*tree);

    // A mark in the cached copy survives as long as the cache is used.
    const auto markCache = [this] { tree->destinationMenu.items[0].text = "cached"; };
    // Asking rebuilds a stale menu and so wipes the mark, which is why each step below sets it
    // again first.
    const auto isCached = [this] { return getModulationDestinationMenu (*tree).items[0].text == "cached"; };

    markCache();
    EXPECT_TRUE (isCached());

    // The menu shows names in upper case, so its text would not change, but the cache compares the
    // names as they are.
    destinations[0].displayName = "OSC 1 MORPH"; // differs in case only
    EXPECT_FALSE (isCached());

    markCache();
    // No sampler destination is registered, yet a changed flag alone is enough for a rebuild.
    tree->samplerHasZones[2] = true;
    EXPECT_FALSE (isCached());

    markCache();
    addDestinations ({ "LFO 1 Rate" });
    EXPECT_FALSE (isCached());
}

TEST_F (TargetMenu, PopupMenuCarriesTheSameEntries)
{
    addDestinations ({ "Pitch Fine All", "LFO 2 Rate", "Sampler 6 End" });
    tree->samplerHasZones = { false, false, true };

    const auto popup = buildModulationDestinationList (*tree);

    struct Entry
    {
        juce::String text;
        int itemId;
        bool enabled;
        juce::String subItems;
    };

    std::vector<Entry> entries;
    // The iterator stays on the top level by default, so submenus are walked by a second one.
    for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
    {
        const auto& item = it.getItem();
        juce::String subItems;

        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                subItems << sub.getItem().itemID << ":" << sub.getItem().text << (sub.getItem().isEnabled ? ";" : " (off);");

        entries.push_back ({ item.text, item.itemID, item.isEnabled, subItems });
    }

    ASSERT_EQ (entries.size(), 4u);
    EXPECT_EQ (entries[0].text, "----------");
    EXPECT_EQ (entries[0].itemId, 1);
    EXPECT_EQ (entries[1].text, "PITCH FINE ALL");
    EXPECT_EQ (entries[1].itemId, 2);
    // SAMPLER 6 precedes LFO 2 as in the group order, though its item has the higher id, 4 against
    // 3.
    EXPECT_EQ (entries[2].text, "SAMPLER 6");
    EXPECT_EQ (entries[2].subItems, "4:SAMPLER 6 END (off);");
    EXPECT_EQ (entries[3].text, "LFO 2");
    EXPECT_EQ (entries[3].subItems, "3:LFO 2 RATE;");

    // A submenu stays open to the user even when its single entry is disabled, as with SAMPLER 6.
    for (const auto& entry : entries)
        EXPECT_TRUE (entry.enabled);
}
