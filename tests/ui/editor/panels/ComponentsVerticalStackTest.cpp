/*
 * Drives a stack of two panels through its tab-bar call, its show-all button and the panels' own
 * visibility, and checks bounds, backgrounds and the remembered panel. The stack holds plain
 * pointers to panels that the fixture owns. Button presses need the message loop, while showPanel
 * and setVisible take effect at once.
 */
#include "ui/editor/panels/ComponentsVerticalStack.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct ComponentsVerticalStackTest : public ::testing::Test
{
    ComponentsVerticalStackTest()
    {
        stack.setBounds (0, 0, 300, 500);
        stack.addPanel (&panel0);
        stack.addPanel (&panel1);
    }

    // triggerClick only posts the click, so the loop has to run before the result can be checked.
    void pressShowAll() { stack.showAllButton.triggerClick(); flush(); }
    static void flush() { pyx::test::runMessageLoopFor (20); }

    // Members are destroyed in reverse order, which is why the stack is declared first.
    ComponentsVerticalStack stack; // outlives its panels, as in the editor
    juce::Component panel0, panel1;
};

TEST_F (ComponentsVerticalStackTest, PanelsStackBottomUpWithAnEqualGap)
{
    // A single panel sits at the bottom: 500 - 241 = 259. With two, the upper one starts at 0 and
    // ends at 241, which leaves a gap of 18.
    stack.showPanel (1);
    EXPECT_TRUE (stack.isVisible());
    EXPECT_EQ (panel1.getBounds(), juce::Rectangle<int> (0, 259, 300, 241));
    EXPECT_TRUE (stack.onePanelBackground.isVisible());

    stack.showPanel (0);
    EXPECT_FALSE (panel1.isVisible());
    EXPECT_EQ (panel0.getBounds(), juce::Rectangle<int> (0, 259, 300, 241));

    // Shown directly, without a call on the stack, which still has to lay out both panels again.
    panel1.setVisible (true);
    EXPECT_EQ (panel0.getBounds(), juce::Rectangle<int> (0, 0, 300, 241));
    EXPECT_EQ (panel1.getBounds(), juce::Rectangle<int> (0, 259, 300, 241));
    EXPECT_TRUE (stack.allPanelsBackground.isVisible());
    EXPECT_FALSE (stack.onePanelBackground.isVisible());
}

TEST_F (ComponentsVerticalStackTest, ShowAllRemembersThePanelAndReturnsToIt)
{
    stack.showPanel (1);
    pressShowAll();
    EXPECT_TRUE (panel0.isVisible() && panel1.isVisible());
    EXPECT_EQ (stack.getRememberedPanel(), &panel1);

    pressShowAll();
    EXPECT_FALSE (panel0.isVisible());
    EXPECT_TRUE (panel1.isVisible());
    EXPECT_EQ (stack.getRememberedPanel(), nullptr);

    // Choosing the remembered panel from the tab bar in the show-all view:
    // the next press only forgets, the one after shows both again.
    pressShowAll();
    stack.showPanel (1);
    EXPECT_FALSE (panel0.isVisible());
    pressShowAll();
    EXPECT_FALSE (panel0.isVisible());
    EXPECT_EQ (stack.getRememberedPanel(), nullptr);
    pressShowAll();
    EXPECT_TRUE (panel0.isVisible());
}

TEST_F (ComponentsVerticalStackTest, HidingEveryPanelHidesTheStackAndForgets)
{
    stack.showPanel (0);
    pressShowAll();
    panel0.setVisible (false);
    panel1.setVisible (false);

    EXPECT_FALSE (stack.isVisible());
    EXPECT_EQ (stack.getRememberedPanel(), nullptr);
}
} // namespace
