/*
 * Builds the preset pop-up menu from a small scanned library and compares it as text, then looks
 * entries up again by their item id. An id is only good for the scan the list was built from,
 * hence the lookup after a second rescan. The stepping rule is tested apart as a table, since it
 * needs only numbers.
 */
#include "presets/browser/PresetPopupList.h"

#include "support/PresetBarRig.h"

#include <gtest/gtest.h>

namespace
{
// The menu as lines "bank > category > item text (id)", an empty submenu as
// "bank > category > -".
juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& path = {})
{
    juce::StringArray lines;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const auto here = path.isEmpty() ? item.text : path + " > " + item.text;

        if (item.subMenu == nullptr)
            lines.add (here + " (" + juce::String (item.itemID) + ")");
        else if (item.subMenu->getNumItems() == 0)
            lines.add (here + " > -");
        else
            lines.addArray (describe (*item.subMenu, here));
    }

    return lines;
}
} // namespace

TEST (PresetPopupListTest, GroupsEveryCategorisedPresetByBankAndCategory)
{
    pyx::test::PresetBarRig rig;
    rig.addPreset ("Factory/Bank A/Lead1.SndPr", { { "categories", "Lead" } });
    rig.addPreset ("Factory/Bank A/Pad1.SndPr", { { "categories", "Pad" } });
    rig.addPreset ("User/User Presets/Lead2.SndPr", { { "categories", "Lead" } });
    rig.addPreset ("User/User Presets/Loose.SndPr", { { "categories", "" } });
    ASSERT_TRUE (rig.rescan (4));

    PresetPopupList list;
    list.rebuild (*rig.processor->presetsList);

    // Ids run on across the banks from 1. Loose has no category and so gets no item, while User
    // Presets still lists Pad, a category only Bank A uses.
    EXPECT_EQ (describe (list.getMenu()),
               juce::StringArray ({ "Bank A > Lead > Lead1 (1)", "Bank A > Pad > Pad1 (2)", "User Presets > Lead > Lead2 (3)",
                                    "User Presets > Pad > -" }));
    EXPECT_EQ (list.entryFor (*rig.processor->presetsList, 3)->name, "Lead2");
    EXPECT_EQ (list.entryFor (*rig.processor->presetsList, 4), nullptr);

    rig.addPreset ("User/User Presets/Lead3.SndPr", { { "categories", "Lead" } });
    ASSERT_TRUE (rig.rescan (5));
    EXPECT_EQ (list.entryFor (*rig.processor->presetsList, 1), nullptr) << "an item of a list built before the rescan";
}

TEST (PresetPopupListTest, SteppingWrapsAtBothEnds)
{
    struct Case { int item, delta, count, expected; };
    // 7 lies outside a list of 3 and gives 1 in either direction instead of wrapping, and an empty
    // list gives 0, which is no item, as ids start at 1.
    const Case cases[] = {
        { 3, +1, 3, 1 }, { 1, -1, 3, 3 }, { 2, +1, 3, 3 }, { 2, -1, 3, 1 },
        { 7, +1, 3, 1 }, { 7, -1, 3, 1 }, { 1, +1, 0, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetPopupList::stepped (c.item, c.delta, c.count), c.expected)
            << c.item << " by " << c.delta << " of " << c.count;
}
