/*
 * Operates the filter panel of a real processor, mostly through the second filter's type menu and
 * arrows, and checks that menu and parameter follow each other in both directions. It also covers
 * undo of the routing buttons and the layout at a very small height.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/panels/filters/PyxFiltersComponent.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::findNamed;

struct FilterPanel : ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    PyxFiltersComponent panel { *processor };
    juce::ComboBox& menu = findNamed<ParamComboBox> (panel, "filterTypeComboBox2")->getComboBox();
    NavigationArrowsComp& arrows = *findNamed<NavigationArrowsComp> (panel, "filterTypeComboBoxArrows2");
    // Index 1 belongs to the components whose names end in 2.
    PluginParameter& type = *processor->filterParameters[1].type;

    // The click is only posted, so this waits until the selected index differs from the one
    // before. If an arrow changes nothing, the wait runs out and the caller's expectation fails.
    void clickArrow (bool left)
    {
        const auto before = menu.getSelectedItemIndex();
        (left ? arrows.getLeftArrow() : arrows.getRightArrow()).triggerClick();
        pyx::test::runMessageLoopUntil ([&] { return menu.getSelectedItemIndex() != before; }, 1000);
    }
};

TEST_F (FilterPanel, MenuPlacesEachModelAtItsType)
{
    const auto& names = processor->filterTypeNames;
    ASSERT_EQ (menu.getNumItems(), names.size());
    EXPECT_EQ (menu.getItemText (0), "NONE");

    // The iterator stays on the top level unless told to recurse, so it meets the groups but not
    // the models inside them.
    juce::PopupMenu::MenuItemIterator top (*menu.getRootMenu());
    juce::StringArray groups;

    while (top.next())
        if (top.getItem().subMenu != nullptr)
            groups.add (top.getItem().text);

    EXPECT_EQ (groups, juce::StringArray ({ "ANALOG", "VOWEL", "OTHER" }));

    // Ids are one above the type, with NONE as type 0 and id 1, so id 16 must set type 15.
    menu.setSelectedId (16, juce::sendNotificationSync); // the first vowel model
    EXPECT_EQ (type.getIntegerValue(), 15);
    EXPECT_EQ (menu.getItemText (15), names[15].toUpperCase());
}

TEST_F (FilterPanel, ArrowsWrapAndAutomationBeyondTheLastModelShowsTheLast)
{
    menu.setSelectedItemIndex (menu.getNumItems() - 1, juce::sendNotificationSync);
    clickArrow (false);
    EXPECT_EQ (type.getIntegerValue(), 0);
    clickArrow (true);
    EXPECT_EQ (menu.getSelectedItemIndex(), menu.getNumItems() - 1);

    // Moves the menu off the last item first; otherwise the check below would pass without any
    // change. The menu is then read without running the loop, so it has to follow within the call.
    menu.setSelectedItemIndex (3, juce::sendNotificationSync);
    type.setValueNotifyingHost (1.0f); // type 63
    EXPECT_EQ (menu.getSelectedItemIndex(), menu.getNumItems() - 1);
}

TEST_F (FilterPanel, RoutingTogglesSwitchSeriesAndParallelUndoably)
{
    findNamed<juce::Button> (panel, "parallelFilterButton")->triggerClick();
    pyx::test::runMessageLoopUntil ([&] { return processor->filtersParallel->getIntegerValue() == 1; }, 1000);
    EXPECT_EQ (processor->filtersParallel->getIntegerValue(), 1);
    EXPECT_FALSE (findNamed<juce::Button> (panel, "seriesFilterButton")->getToggleState());

    processor->undoManager.undo();
    EXPECT_EQ (processor->filtersParallel->getIntegerValue(), 0);
}

TEST_F (FilterPanel, FallbackLayoutOfAShortPanel)
{
    panel.setSize (200, 30);
    // Both menus shrink to 6 pixels: the first covers 9 to 15 and the second 20 to 26, inside the
    // height of 30.
    EXPECT_EQ (findNamed (panel, "filterTypeComboBox1")->getBounds(), juce::Rectangle<int> (4, 9, 134, 6));
    EXPECT_EQ (findNamed (panel, "filterTypeComboBox2")->getBounds(), juce::Rectangle<int> (4, 20, 134, 6));
}
} // namespace
