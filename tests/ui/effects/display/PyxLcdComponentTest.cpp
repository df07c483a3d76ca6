/*
 * Exercises the display that switches between insert panels, send panels and the pages of the top
 * tabs. A rig places it in a plain parent beside stand-alone page components, and the tests
 * choose, close or drag through it and then compare three things: which component is visible,
 * which tab each bar has current, and what the page notice says. Insert tabs are addressed by
 * position but panels by slot, and the rack's insertsOrder links the two. Tab changes arrive as
 * change messages, so the rig's helpers dispatch them before a test looks at the result.
 */
#include "effects/rack/EffectTypes.h"
#include "support/MessageLoop.h"
#include "support/RackTestRig.h"
#include "support/SyntheticMouse.h"
#include "ui/effects/display/PyxLcdComponent.h"

#include <gtest/gtest.h>

namespace
{
// A display on a test rack, with plain components for its pages.
struct DisplayRig
{
    DisplayRig()
    {
        // addChildComponent leaves the pages hidden, so a page seen later was opened by the
        // display or by the test itself.
        for (auto* page : { &stack, &eq, &mixer, &matrix, &settingsPage, &envelopeEditor })
            editor.addChildComponent (*page);

        editor.addAndMakeVisible (display);
        display.setBounds (0, 0, 334, 344);
    }

    juce::Array<int> order() const { return rig.rack.insertsOrder; }
    PyxFxTabbedComponent& tabs() { return display.getInsertTabs(); }
    juce::String tabText (int i) { return tabs().getLcdTabButton (i)->getTabText(); }

    // The slot of the panel the tab at position i shows.
    int slotOfTab (int i)
    {
        // The position must hold an insert tab, since the cast is used unchecked. The slot comes
        // from the panel itself and not from the rack's order, so the two can be compared.
        auto* panel = dynamic_cast<PyxFxModuleComponent*> (tabs().getTabContentComponent (i));
        return rig.rack.inserts.indexOf (&panel->getSlot());
    }

    void selectTop (int tab)
    {
        // The bar announces the new tab asynchronously; dispatching at once lets the test look at
        // the result without running the message loop.
        display.getTopTabs().setCurrentTabIndex (tab, true);
        display.getTopTabs().dispatchPendingMessages();
    }

    void selectInsert (int tab)
    {
        tabs().getTabbedButtonBar().setCurrentTabIndex (tab, true);
        tabs().getTabbedButtonBar().dispatchPendingMessages();
    }

    // Drags the current tab's button so that its left edge lies at x, one
    // step of the row following it per position.
    void dragCurrentTabTo (const juce::Array<int>& xs)
    {
        display.startTabDrag();
        auto* button = tabs().getTabbedButtonBar().getTabButton (tabs().getCurrentTabIndex());

        for (auto x : xs)
        {
            // Only x changes, as in a drag along the row. followTabDrag runs after every position,
            // so the row can rearrange in steps before the drag ends.
            button->setTopLeftPosition (x, button->getY());
            display.followTabDrag();
        }

        display.endTabDrag();
    }

    // The stack hides itself for a moment while it swaps its panels.
    void swapStackPanel (int panel)
    {
        // Visibility listeners are called at once, so the display sees a hide followed by a show
        // while the page in fact stays open.
        stackPanel = panel;
        stack.setVisible (false);
        stack.setVisible (true);
    }

    void clickTop (int tab)
    {
        // Goes through mouse events, unlike selectTop, because setting the index a bar already has
        // does nothing, while a click on the current tab has to close its page.
        pyx::test::click (*display.getTopTabs().getTabButton (tab), { 4.0f, 4.0f });
        display.getTopTabs().dispatchPendingMessages();
    }

    bool anyInsertShown()
    {
        for (int slot = 0; slot < 5; ++slot)
            if (display.getInsertPanel (slot).isVisible())
                return true;

        return false;
    }

    pyx::test::RackRig rig;
    // These are declared before the display, which is given pointers to them, so they are also
    // destroyed after it. The same holds for the rack and the undo manager.
    juce::Component editor, stack, eq, mixer, matrix, settingsPage, envelopeEditor;
    // Stays -1 until the display asks the stack for a panel.
    int stackPanel = -1;
    juce::UndoManager undo;
    // The stack is listed for the first two tabs, which share one component and differ only in the
    // panel number passed to the first callback. The second callback closes the pop-up, which is
    // listed with the title the notice shows in capitals.
    PyxLcdComponent display { rig.rack, undo, { nullptr, nullptr, nullptr },
                              PyxLcdComponent::Pages { { &stack, &stack, &eq, &mixer, &matrix, &settingsPage },
                                                       [this] (int panel) { swapStackPanel (panel); },
                                                       [this] { envelopeEditor.setVisible (false); }, nullptr, nullptr,
                                                       { { &envelopeEditor, "G-Env Editor" } } } };
};
} // namespace

TEST (PyxLcdComponent, StartsOnTheFirstInsertAndFallsBackWhenAPageCloses)
{
    DisplayRig d;
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), 0);
    EXPECT_TRUE (d.display.getInsertPanel (0).isVisible());
    // An index of -1 means that no tab is current. With an insert shown the top bar has none, and
    // with a page open the insert bar has none.
    EXPECT_EQ (d.display.getTopTabs().getCurrentTabIndex(), -1);
    EXPECT_FALSE (d.display.getSendButton (0)->getToggleState());

    d.selectTop (PyxLcdComponent::eqTab);
    EXPECT_TRUE (d.eq.isVisible());
    EXPECT_FALSE (d.display.getInsertPanel (0).isVisible());
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), -1);

    d.selectInsert (2);
    // Tab 2 is a position, so its slot is looked up before asking for the panel.
    EXPECT_TRUE (d.display.getInsertPanel (d.slotOfTab (2)).isVisible());
    EXPECT_FALSE (d.eq.isVisible());

    d.selectTop (4);
    EXPECT_TRUE (d.matrix.isVisible());
    // Hides the page directly, as if it had closed itself, instead of going through a tab.
    d.matrix.setVisible (false);
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), 0) << "a closed MOD page returns to FX1";

    d.selectTop (PyxLcdComponent::eqTab);
    // The EQ page is closed the same way, but no insert takes its place.
    d.eq.setVisible (false);
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), -1) << "a closed EQ page stays";

    d.selectTop (PyxLcdComponent::arpTab);
    // Both tabs show the same stack, so its visibility alone cannot tell them apart; the panel
    // number does.
    EXPECT_EQ (d.stackPanel, 1);
    d.selectTop (PyxLcdComponent::qordTab);
    EXPECT_EQ (d.stackPanel, 0);
    EXPECT_TRUE (d.stack.isVisible());
}

// While a page is open over the synth's columns the display names it; a click
// on its tab again brings back the first insert.
TEST (PyxLcdComponent, TheDisplayNamesTheOpenPageAndItsTabClosesIt)
{
    DisplayRig d;
    EXPECT_FALSE (d.display.getPageNotice().isVisible());

    // The order matters: moving from ARP to QORD and back changes only the panel of the shared
    // stack, and the title has to follow even so.
    const std::pair<int, const char*> cases[] = {
        { PyxLcdComponent::arpTab, "ARPEGGIATOR" }, { PyxLcdComponent::qordTab, "CHORD MEMORY" },
        { PyxLcdComponent::arpTab, "ARPEGGIATOR" }, { PyxLcdComponent::eqTab, "MASTER EQ" },
        { PyxLcdComponent::oscMixTab, "OSCILLATOR MIXER" }, { PyxLcdComponent::modTab, "MODULATION MATRIX" },
        { PyxLcdComponent::settingsTab, "SETTINGS" },
    };

    for (const auto& [tab, title] : cases)
    {
        d.clickTop (tab);
        EXPECT_EQ (d.display.getTopTabs().getCurrentTabIndex(), tab) << title;
        EXPECT_FALSE (d.anyInsertShown()) << title;
        EXPECT_TRUE (d.display.getPageNotice().isVisible()) << title;
        EXPECT_EQ (d.display.getPageNotice().getTitle().getText(), title);
        // The hint must name the tab that closes the page, in capitals.
        EXPECT_TRUE (d.display.getPageNotice().getHint().getText().contains (
            d.display.getTopTabs().getTabNames()[tab].toUpperCase())) << title;
    }

    // Settings was the last case, so its page is still open and this click closes it.
    d.clickTop (PyxLcdComponent::settingsTab);
    EXPECT_FALSE (d.settingsPage.isVisible());
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), 0);
    EXPECT_TRUE (d.display.getInsertPanel (d.slotOfTab (0)).isVisible());
    EXPECT_EQ (d.display.getTopTabs().getCurrentTabIndex(), -1);
    EXPECT_FALSE (d.display.getPageNotice().isVisible());
}

// A pop-up over the open page is what the display names until it goes; the
// page beneath stays open and a tab chosen meanwhile still opens its page.
TEST (PyxLcdComponent, ThePopupOverThePagesIsWhatTheDisplayNames)
{
    DisplayRig d;
    const auto& notice = d.display.getPageNotice();
    d.clickTop (PyxLcdComponent::eqTab);

    // The steps build on each other: each starts from the state the one before it left. The third
    // closes the EQ page first, so the pop-up has no page beneath it to name and the hint only
    // says how to return.
    const struct
    {
        const char* when;
        std::function<void()> step;
        const char* title;
        const char* hintNames;
    } steps[] = {
        { "the G-Env editor opened", [&d] { d.envelopeEditor.setVisible (true); }, "G-ENV EDITOR", "MASTER EQ" },
        { "the G-Env editor closed", [&d] { d.envelopeEditor.setVisible (false); }, "MASTER EQ", "EQ" },
        { "the G-Env editor over no page", [&d] { d.eq.setVisible (false); d.envelopeEditor.setVisible (true); },
          "G-ENV EDITOR", "to return" },
    };

    for (const auto& s : steps)
    {
        s.step();
        EXPECT_TRUE (notice.isVisible()) << s.when;
        EXPECT_EQ (notice.getTitle().getText(), s.title) << s.when;
        EXPECT_TRUE (notice.getHint().getText().contains (s.hintNames)) << s.when << ": " << notice.getHint().getText();
    }

    d.clickTop (PyxLcdComponent::eqTab);
    // Puts the pop-up over the EQ page again. From here on the test no longer hides it itself, so
    // it can only go because a tab was chosen.
    d.envelopeEditor.setVisible (true);
    d.clickTop (PyxLcdComponent::modTab);
    EXPECT_FALSE (d.envelopeEditor.isVisible());
    EXPECT_TRUE (d.matrix.isVisible());
    EXPECT_EQ (d.display.getTopTabs().getCurrentTabIndex(), PyxLcdComponent::modTab);
    EXPECT_EQ (notice.getTitle().getText(), "MODULATION MATRIX");
}

TEST (PyxLcdComponent, APageClosedWithoutFallBackLeavesNoTabLit)
{
    DisplayRig d;
    d.selectTop (PyxLcdComponent::eqTab);
    d.eq.setVisible (false);
    EXPECT_EQ (d.display.getTopTabs().getCurrentTabIndex(), -1);
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), -1);
    EXPECT_TRUE (d.display.getPageNotice().isVisible());
    EXPECT_EQ (d.display.getPageNotice().getTitle().getText(), "NO PAGE OPEN");

    // Opened from elsewhere (the preset bar's settings button): its tab is chosen at once.
    d.display.showTopTab (PyxLcdComponent::settingsTab);
    // No messages are dispatched after showTopTab, so page, tab and title must all have changed by
    // the time it returns.
    EXPECT_TRUE (d.settingsPage.isVisible());
    EXPECT_EQ (d.display.getTopTabs().getCurrentTabIndex(), PyxLcdComponent::settingsTab);
    EXPECT_EQ (d.display.getPageNotice().getTitle().getText(), "SETTINGS");
}

TEST (PyxLcdComponent, TabsNameTheirSlotAndHoverShowsTheInsert)
{
    DisplayRig d;
    // Slot indices count from zero and names from one: index 2 is INSERT 3, and it keeps that
    // number at the first position.
    d.rig.rack.moveInsert (2, 0); // slot 3 is processed first
    d.display.arrangeTabsByRack();
    EXPECT_EQ (d.tabText (0), "INSERT 3");

    d.rig.host (*d.rig.rack.inserts[2], 1.0f, 0.0f, pyx::effects::hall);
    d.display.arrangeTabsByRack();
    // With an effect loaded the tab shows the slot number and the effect's name; hovering brings
    // back the plain slot name until the mouse leaves.
    EXPECT_EQ (d.tabText (0), "3 HALL");

    auto* button = d.tabs().getTabbedButtonBar().getTabButton (0);
    // The event names the tab button as its component although the display receives it, which
    // tells the display which tab is meant.
    d.display.mouseEnter (pyx::test::makeMouseEvent (*button, { 2.0f, 2.0f }));
    EXPECT_EQ (d.tabText (0), "INSERT 3");
    d.display.mouseExit (pyx::test::makeMouseEvent (*button, { 2.0f, 2.0f }));
    EXPECT_EQ (d.tabText (0), "3 HALL");
}

TEST (PyxLcdComponent, TabsFollowTheRacksOrderAfterAStateLoad)
{
    DisplayRig d;
    // The order is written straight into the rack, so the change message has to be sent by hand,
    // and dispatched, before the tabs can follow.
    d.rig.rack.insertsOrder = { 4, 3, 2, 1, 0 };
    d.rig.rack.sendChangeMessage();
    d.rig.rack.dispatchPendingMessages();

    for (int position = 0; position < 5; ++position)
    {
        // The reversed order puts slot 4 at position 0, named INSERT 5, and slot 0 at position 4,
        // named INSERT 1.
        EXPECT_EQ (d.slotOfTab (position), 4 - position);
        EXPECT_EQ (d.tabText (position), "INSERT " + juce::String (5 - position));
        EXPECT_EQ (d.tabs().getLcdTabButton (position)->getSwitch()->getParameter(),
                   d.rig.rack.inserts[4 - position]->getParameters().active)
            << "the switch belongs to the tab's slot";
    }
}

TEST (PyxLcdComponent, ADragEndsInOneMoveOfTheRack)
{
    struct Case
    {
        int start;
        int passTabs; // how many tab widths to the right, in one step or several
        bool oneStep;
        juce::Array<int> expected;
    };

    // For example, moving the tab at 0 past three others gives 1, 2, 3, 0, 4: those passed close
    // up to the left and the last one stays. A negative count moves left.
    for (const auto& c : { Case { 0, 1, true, { 1, 0, 2, 3, 4 } }, Case { 0, 4, true, { 1, 2, 3, 4, 0 } },
                           Case { 0, 3, false, { 1, 2, 3, 0, 4 } }, Case { 3, -3, true, { 3, 0, 1, 2, 4 } } })
    {
        DisplayRig d;
        d.selectInsert (c.start);
        auto& bar = d.tabs().getTabbedButtonBar();
        const auto width = bar.getTabButton (c.start)->getWidth();
        const auto direction = c.passTabs > 0 ? 1 : -1;
        juce::Array<int> xs;

        // Just past the centre of each tab passed, or only of the last one.
        for (int passed = c.oneStep ? std::abs (c.passTabs) : 1; passed <= std::abs (c.passTabs); ++passed)
        {
            const auto centre = bar.getTabButton (c.start + direction * passed)->getBounds().getCentreX();
            // x is the left edge. Moving right, the right edge must pass the centre: with a centre
            // at 100 and a width of 60, x is 42 and the right edge 102. Moving left, the left edge
            // itself ends two pixels beyond the centre.
            xs.add (direction > 0 ? centre + 2 - width : centre - 2);
        }

        d.dragCurrentTabTo (xs);
        EXPECT_EQ (d.order(), c.expected) << c.start << " by " << c.passTabs;

        // The tabs have to agree with the rack's new order, not just the rack itself.
        for (int position = 0; position < 5; ++position)
            EXPECT_EQ (d.slotOfTab (position), c.expected[position]);
    }
}

TEST (PyxLcdComponent, APressWithoutMovementStartsNoDrag)
{
    DisplayRig d;
    auto* button = d.tabs().getLcdTabButton (1);
    // Press and release at the same point choose the tab, but must not count as a drag.
    pyx::test::click (*button, { 4.0f, 4.0f });
    EXPECT_FALSE (button->hasStartedDrag());
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), 1);

    pyx::test::dragThrough (*button, { 4.0f, 4.0f }, juce::Array<juce::Point<float>> { juce::Point<float> (30.0f, 4.0f), juce::Point<float> (60.0f, 4.0f) });
    EXPECT_TRUE (button->hasStartedDrag());
    EXPECT_GE (button->getX(), 0);
    EXPECT_LE (button->getRight(), d.tabs().getTabbedButtonBar().getWidth()) << "stays inside its bar";
    EXPECT_EQ (button->getY(), 0);
}

TEST (PyxLcdComponent, SendsAreNamedAfterTheirEffect)
{
    DisplayRig d;
    // Index 1 is the second send, and without an effect it goes by its number.
    EXPECT_EQ (d.display.getSendButton (1)->getButtonText(), "SEND 2");
    EXPECT_EQ (d.display.getInsertPanel (0).getSendLabel (1)->getText(), "SEND 2");
    // A send panel starts its labels with the dry signal, so the label at index 1 names the first
    // send here, while in an insert panel index 1 names the second.
    EXPECT_EQ (d.display.getSendPanel (1)->getSendLabel (0)->getText(), "DRY");
    EXPECT_EQ (d.display.getSendPanel (1)->getSendLabel (1)->getText(), "SEND 1");

    d.rig.rack.sends[1]->setEffectType (pyx::effects::plate);
    // The name follows the effect change through the message loop, so the test waits for it before
    // looking at the panels.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return d.display.getSendButton (1)->getButtonText() == "PLATE"; }));

    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ (d.display.getInsertPanel (slot).getSendLabel (1)->getText(), "PLATE");

    d.display.getSendButton (1)->triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return d.display.getSendPanel (1)->isVisible(); }));
    EXPECT_EQ (d.tabs().getCurrentTabIndex(), -1);
}
