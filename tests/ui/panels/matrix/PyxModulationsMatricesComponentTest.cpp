/*
 * Tests the modulation matrix window, where each row edits one slot of a value tree. Most tests
 * work on row 2 and compare its widgets with the slot behind it, changing one side and reading the
 * other. Changes made on the message thread must show at once, while those from another thread,
 * and the clearing of a forbidden destination, arrive by way of the message loop. Loading a state
 * replaces the slots, so rows have to move to the new ones.
 */
#include "core/PyxAudioProcessor.h"
#include "core/modulation/PyxModulationDestination.h"
#include "core/modulation/PyxModulationSource.h"
#include "ui/panels/matrix/PyxModulationsMatricesComponent.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using pyx::test::findNamed;

// The window refers to the processor's trees and the row belongs to the window, which fixes the
// order of these members.
struct MatrixPopUp : ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    MatrixTree& modTree = *processor->synth.modMatrixTree;
    PyxModulationsMatricesComponent popUp { *processor, *processor->synth.macroMatrixTree, modTree };
    MatrixSlotComp& row = *popUp.getModulationList().getRow (2);
    // A ValueTree is a handle to shared data, so writing here changes the slot in the tree itself.
    // After a state is loaded, this handle may still mean the former slot; the test for that asks
    // the tree again.
    juce::ValueTree connection = modTree.tree.getChild (2);

    // The first source has item ID 2, so the ID is the place plus 2. An unknown name gives 0,
    // which is the combo box's ID for no selection.
    int sourceItem (const juce::String& displayName)
    {
        for (int i = 0; i < modTree.sources.size(); ++i)
            if (modTree.sources[i]->displayName == displayName)
                return i + 2;

        return 0;
    }

    int envelopeGainPlace()
    {
        for (int i = 0; i < modTree.destinations.size(); ++i)
            if (modTree.destinations[i]->displayName.endsWithIgnoreCase ("Gain (Env)"))
                return i;

        // Place 0 is valid, so a missing destination needs a negative value; the caller asserts on
        // it before computing an item ID.
        return -1;
    }

    // Searches sub-menus too. An ID that is not in the menu gives false, just like a disabled
    // item, so a false result alone does not prove that the item is there.
    bool isItemEnabled (juce::ComboBox& box, int itemId)
    {
        for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
            if (items.getItem().itemID == itemId)
                return items.getItem().isEnabled;

        return false;
    }
};

TEST_F (MatrixPopUp, OneNamedRowPerConnection)
{
    EXPECT_EQ (popUp.getMacroList().getNumRows(), 16);
    ASSERT_EQ (popUp.getModulationList().getNumRows(), 16);
    EXPECT_NE (findNamed (popUp.getModulationList(), "matrixSlot16"), nullptr);

    // Appending on the message thread must add the row at once, without running the loop. With
    // rows 21 pixels high, 17 of them make 357.
    modTree.tree.appendChild (juce::ValueTree (matrixslot::type), nullptr);
    EXPECT_EQ (popUp.getModulationList().getNumRows(), 17);
    EXPECT_EQ (popUp.getModulationList().getHeight(), 17 * 21);
}

TEST_F (MatrixPopUp, DepthShowsPercentAndWritesAFraction)
{
    auto& depth = *findNamed<juce::Slider> (row, "slotDepthSlider");
    // The slot holds a fraction and the slider a percentage: 0.5 shows as 50, and 73 is written
    // back as 0.73.
    connection.setProperty (matrixslot::depth, 0.5, nullptr);
    EXPECT_EQ (depth.getValue(), 50.0);

    depth.setValue (73.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) connection[matrixslot::depth], 0.73);
}

// Only a row with both a source and a destination shows its depth and
// switches at full strength; the rest step back.
TEST_F (MatrixPopUp, RowsWithoutASourceOrDestinationAreDimmed)
{
    auto& depth = *findNamed<juce::Slider> (row, "slotDepthSlider");
    auto& onOff = *findNamed<juce::Component> (row, "onOffButton");
    EXPECT_FALSE (row.isUsed());
    EXPECT_LT (depth.getAlpha(), 0.5f);
    EXPECT_LT (onOff.getAlpha(), 0.5f);

    modTree.setConnection (2, "LFO 1", modTree.destinations[3]->idName, 0.5f);
    EXPECT_TRUE (row.isUsed());
    EXPECT_EQ (depth.getAlpha(), 1.0f);
    EXPECT_EQ (onOff.getAlpha(), 1.0f);

    // Taking away just the destination is enough to dim the row again, though its source is still
    // set.
    connection.setProperty (matrixslot::dest, juce::String(), nullptr);
    EXPECT_LT (depth.getAlpha(), 0.5f);
}

// A right-click is the editor's menu gesture: it flips neither switch of a
// row, pressed and released in place or dragged; a left click does.
TEST_F (MatrixPopUp, ARightClickLeavesTheRowsSwitchesAlone)
{
    modTree.setConnection (2, "LFO 1", modTree.destinations[3]->idName, 0.5f);
    // The row needs a size, so that its buttons are laid out and have a centre to click on.
    row.setSize (600, 21);
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);

    for (const auto& [name, property] : { std::pair { "invertButton", matrixslot::invert },
                                          std::pair { "onOffButton", matrixslot::active } })
    {
        auto& button = *findNamed<juce::Button> (row, name);
        // The mouse callbacks are protected in juce::Button but public in juce::Component, so the
        // base reference is what allows calling them directly.
        juce::Component& target = button;
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        const auto moved = centre.translated (1.0f, 0.0f);
        // The two switches may start in different states, so each is compared with its own earlier
        // value.
        const auto before = (bool) connection[property];

        pyx::test::click (button, centre, right);
        // The same press again, now with a drag of one pixel before the release. The original
        // press position is passed along, as in a real drag.
        target.mouseDown (pyx::test::makeMouseEvent (button, centre, right, centre));
        target.mouseDrag (pyx::test::makeMouseEvent (button, moved, right, centre));
        target.mouseUp (pyx::test::makeMouseEvent (button, moved, right, centre));
        EXPECT_EQ (button.getToggleState(), before) << name;
        EXPECT_EQ ((bool) connection[property], before) << name;

        // The left click is the counter-check: without it, a button that ignored the mouse
        // entirely would pass the test.
        pyx::test::click (button, centre);
        EXPECT_EQ (button.getToggleState(), ! before) << name;
        EXPECT_EQ ((bool) connection[property], ! before) << name;
    }
}

TEST_F (MatrixPopUp, EnvelopeGainDestinationsBelongToModulationEnvelopes)
{
    const auto place = envelopeGainPlace();
    ASSERT_GE (place, 0);
    // Kept as an item ID for the menu, while the place is still needed to look up the
    // destination's idName.
    const auto gainItem = place + ModulationTargetMenu::firstDestinationId;
    auto& source = *findNamed<juce::ComboBox> (row, "slotSourceComboBox");
    auto& destination = *findNamed<juce::ComboBox> (row, "slotDestComboBox");

    source.setSelectedId (sourceItem ("Mod Env 2"), juce::sendNotificationSync);
    EXPECT_EQ (connection[matrixslot::source].toString(), modTree.sources[sourceItem ("Mod Env 2") - 2]->idName);
    // With a modulation envelope as the source, the envelope gain item can be chosen.
    EXPECT_TRUE (isItemEnabled (destination, gainItem));

    destination.setSelectedId (gainItem, juce::sendNotificationSync);
    EXPECT_EQ (connection[matrixslot::dest].toString(), modTree.destinations[place]->idName);

    source.setSelectedId (sourceItem ("LFO 1"), juce::sendNotificationSync);
    EXPECT_FALSE (isItemEnabled (destination, gainItem));
    // The item is disabled at once, but the destination already stored in the slot is cleared
    // later by a message, hence the wait of up to a second.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return connection[matrixslot::dest].toString().isEmpty(); }, 1000));
}

TEST_F (MatrixPopUp, EditsFromAnotherThreadReachTheRowsOnTheMessageThread)
{
    auto& depth = *findNamed<juce::Slider> (row, "slotDepthSlider");
    // The join lets both edits finish before the checks. The message loop has not run by then, so
    // the row must still be in its former state.
    std::thread ([this]
    {
        connection.setProperty (matrixslot::depth, 0.25, nullptr);
        modTree.tree.appendChild (juce::ValueTree (matrixslot::type), nullptr);
    }).join();

    // The old values: a depth of 1.0 shown as 100 percent, and 16 rows although the tree already
    // has 17 slots.
    EXPECT_EQ (depth.getValue(), 100.0);
    EXPECT_EQ (popUp.getModulationList().getNumRows(), 16);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return depth.getValue() == 25.0; }, 1000));
    EXPECT_EQ (popUp.getModulationList().getNumRows(), 17);
}

// A loaded state brings new slot objects: the rows show them, and their
// edits reach the slots the evaluators play and the next save.
TEST_F (MatrixPopUp, RowsShowAndEditTheSlotsOfALoadedState)
{
    modTree.setConnection (2, "LFO 1", modTree.destinations[3]->idName, 0.5f);
    const auto state = pyx::test::stateOf (*processor);
    // Clears the slot after saving, so a depth of 50 can come just from the loaded state.
    modTree.setConnection (2, {}, {}, 1.0f);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    auto& depth = *findNamed<juce::Slider> (row, "slotDepthSlider");
    // Comparing ValueTrees tests whether both refer to the same data, not whether the contents are
    // alike. A row still holding an equal but replaced slot would fail.
    EXPECT_EQ (row.getConnection(), modTree.tree.getChild (2));
    EXPECT_EQ (depth.getValue(), 50.0);

    depth.setValue (73.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) modTree.tree.getChild (2)[matrixslot::depth], 0.73);

    // Saving again shows that the edit reached the tree that is written out, not just the one the
    // row displays.
    const auto saved = pyx::test::stateXmlOf (*processor);
    const auto* slots = saved->getChildByName ("ModMatrix");
    ASSERT_NE (slots, nullptr);
    EXPECT_DOUBLE_EQ (slots->getChildElement (2)->getDoubleAttribute ("depth"), 0.73);
}

TEST_F (MatrixPopUp, AnEmptyTreeLeavesNoRows)
{
    modTree.tree.removeAllChildren (nullptr);
    // Laying out the list after the rows are gone must cope with a count of zero.
    popUp.getModulationList().setSize (445, 100);
    EXPECT_EQ (popUp.getModulationList().getNumRows(), 0);
}
} // namespace
