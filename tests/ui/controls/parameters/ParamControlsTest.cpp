/*
 * Drives buttons, tabs and combo boxes with synthetic clicks and selections, and checks both
 * directions: the user's choice written to the parameter, and the parameter's value shown by the
 * control. Undo steps are counted along the way, to show that a choice is one step and that
 * showing a value is none.
 */
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamTab.h"
#include "ui/controls/strips/StripImageToggle.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"

#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
// Counts by undoing until nothing is left, so the parameters return to the values they had before
// the first step.
int countUndoSteps (juce::UndoManager& undo)
{
    int steps = 0;
    while (undo.undo())
        ++steps;
    return steps;
}

TEST (ParamButtonTest, ShowsAndWritesTheSwitchNormalOrInverted)
{
    struct Case { bool inverted; float start; bool shownOn; float afterClick; };
    // An inverted button shows on at 0: clicking it writes 1 and turns it off.
    const Case cases[] = {
        { true, 0.0f, true, 1.0f },
        { false, 0.0f, false, 1.0f },
        { false, 1.0f, true, 0.0f },
        { true, 1.0f, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        BoolParameter on ("on", "On", false);
        on.setValue (c.start);
        juce::UndoManager undo;
        ParamButton button ("b", new StripImageToggle ("t"), &on, &undo, c.inverted);
        button.setBounds (0, 0, 20, 20);
        EXPECT_EQ (button.getButton().getToggleState(), c.shownOn);

        pyx::test::click (button.getButton(), { 5.0f, 5.0f });
        EXPECT_FLOAT_EQ (on.getValue(), c.afterClick);
        EXPECT_EQ (button.getButton().getToggleState(), ! c.shownOn);
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
    }
}

// 0.5 is on neither side of the middle, so the inverted button is not simply the opposite of the
// normal one.
TEST (ParamButtonTest, AHalfwayValueShowsBothButtonsOff)
{
    FloatParameter half ("h", "Half", {}, 0.0f, 1.0f, 0.5f);
    ParamButton normal ("n", new StripImageToggle ("t"), &half, nullptr, false);
    ParamButton inverted ("i", new StripImageToggle ("t"), &half, nullptr, true);
    EXPECT_FALSE (normal.getButton().getToggleState());
    EXPECT_FALSE (inverted.getButton().getToggleState());
}

TEST (ParamTabTest, EachTabWritesItsStepAndTheValuePicksTheTab)
{
    IntParameter mode ("m", "Mode", 0, 3, 0, 1, {});
    juce::UndoManager undo;
    juce::Component panel;   // a radio group is the buttons of one parent
    juce::OwnedArray<juce::TextButton> owned;
    juce::Array<juce::Button*> buttons;
    for (int i = 0; i < 4; ++i)
    {
        buttons.add (owned.add (new juce::TextButton (juce::String (i))));
        panel.addAndMakeVisible (buttons.getLast());
    }

    ParamTab tab (buttons, &mode, 7, &undo);
    EXPECT_TRUE (buttons[0]->getToggleState());

    // Step i of 0 to 3 is i / 3 when normalised.
    const float expected[] = { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f };

    // Tab 0 is already on, so it comes last; that way each click changes the value, and four
    // clicks make four undo steps.
    for (int i : { 3, 1, 2, 0 })
    {
        buttons[i]->setBounds (0, 0, 10, 10);
        pyx::test::click (*buttons[i], { 5.0f, 5.0f });
        EXPECT_FLOAT_EQ (mode.getValue(), expected[i]);

        for (int j = 0; j < 4; ++j)
            EXPECT_EQ (buttons[j]->getToggleState(), i == j);
    }

    EXPECT_EQ (countUndoSteps (undo), 4);

    // The value picks the tab by truncation; a deleted button is skipped.
    FloatParameter level ("l", "Level", {}, 0.0f, 3.0f, 0.0f);
    ParamTab byLevel (buttons, &level, 8, nullptr);
    // 2.9 picks tab 2, where rounding would pick tab 3.
    level.setValue (level.realToNormalised (2.9f));
    EXPECT_TRUE (buttons[2]->getToggleState());
    // Deletes a button the tab controls still list. 1.2 then picks the missing tab 1, and tab 2
    // stays on.
    owned.remove (1);
    level.setValue (level.realToNormalised (1.2f));
    EXPECT_TRUE (buttons[2]->getToggleState());
}

TEST (ParamComboBoxTest, IndexIsTheStepValueClampedBothWays)
{
    IntParameter mode ("m", "Mode", 0, 3, 3, 1, {});
    juce::UndoManager undo;
    auto* combo = new juce::ComboBox();
    for (int i = 0; i < 8; ++i)
        combo->addItem ("item " + juce::String (i), i + 1);

    ParamComboBox box ("c", combo, &mode, &undo);
    EXPECT_EQ (combo->getSelectedItemIndex(), 3);

    // Index 7 is past the last step, so it is held at step 3, which is 1.0. The parameter was
    // there already, yet the selection still counts as an undo step below.
    combo->setSelectedItemIndex (7, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (mode.getValue(), 1.0f);
    combo->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (mode.getValue(), 1.0f / 3.0f);
    EXPECT_EQ (countUndoSteps (undo), 2);

    // Fewer items than steps: the shown index stops at the last item.
    auto* shortCombo = new juce::ComboBox();
    shortCombo->addItem ("a", 1);
    shortCombo->addItem ("b", 2);
    mode.setValue (1.0f);
    ParamComboBox shortBox ("s", shortCombo, &mode, nullptr);
    // Step 3 is past the two items, so the last one, index 1, is shown.
    EXPECT_EQ (shortCombo->getSelectedItemIndex(), 1);
}

// Clearing and refilling a combo box passes through a state with no selection.
TEST (ParamComboBoxTest, RefillingTheItemsLeavesTheParameterAlone)
{
    IntParameter mode ("m", "Mode", 0, 3, 2, 1, {});
    juce::UndoManager undo;
    auto* combo = new juce::ComboBox();
    const auto fill = [combo]
    {
        for (int i = 0; i < 4; ++i)
            combo->addItem ("item " + juce::String (i), i + 1);
    };
    fill();
    ParamComboBox box ("c", combo, &mode, &undo);
    ASSERT_EQ (combo->getSelectedItemIndex(), 2);

    // Sent synchronously, so the control hears of the empty selection here. If it were clamped
    // like other indices, the parameter would be set to step 0 and an undo action stored.
    combo->clear (juce::sendNotificationSync); // nothing selected for a moment
    fill();

    EXPECT_EQ (mode.getIntegerValue(), 2);
    EXPECT_FALSE (undo.canUndo());
}
} // namespace
