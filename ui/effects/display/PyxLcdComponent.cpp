/*
 * Decides which page, insert panel or send panel is on show and keeps the tabs, the send buttons
 * and the page notice in agreement with it. Tab clicks arrive as change messages, send clicks in
 * buttonClicked, and pages that open or close on their own through componentVisibilityChanged;
 * these lead to showPage or showInsertTabContent, and to updatePageNotice. Selections made by the
 * code itself are silent, so the change handler is called directly where its work is wanted. The
 * rack holds the order of the inserts, and the tabs are arranged from it, also after a drag.
 */
#include "ui/effects/display/PyxLcdComponent.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/panels/PanelControls.h"
#include "effects/rack/EffectTypes.h"
#include "ui/effects/slot/FxTypeMenu.h"

#include <algorithm>

namespace
{
constexpr int sendRadioGroup = 777;
constexpr int dragStepMs = 40;
const char* const topTabNames[] { "ARP", "QORD", "EQ", "OSC Mix", "MOD", "SETTINGS" };
const char* const pageTitles[] { "Arpeggiator", "Chord Memory", "Master EQ", "Oscillator Mixer", "Modulation Matrix",
                                 "Settings" };

// An effect type without a name counts as none, so labels fall back to the slot's number, such as
// INSERT 3.
bool hostsNothing (const FxModule& slot)
{
    return slot.getAnnouncedEffectType() == pyx::effects::noEffect || pyx::fx::getEffectTypeName (slot).isEmpty();
}
} // namespace

PyxLcdComponent::PyxLcdComponent (PyxFxProcessor& rackToShow, juce::UndoManager& undo,
                                  const std::array<PluginParameter*, 3>& topTabParameters, Pages pagesToShow)
    : rack (rackToShow),
      undoManager (undo),
      host (std::move (pagesToShow)),
      topTabs (juce::TabbedButtonBar::TabsAtTop,
               { topTabParameters[0], topTabParameters[1], topTabParameters[2], nullptr, nullptr, nullptr })
{
    topTabs.setName ("topTabbedButtonBar");

    for (auto* name : topTabNames)
        topTabs.addTab (name, juce::Colours::transparentBlack, -1);

    // Adding the first tab made it current, so it is deselected here. Listening starts only
    // afterwards, and none of this reaches the change handler.
    topTabs.setCurrentTabIndex (-1, false);
    topTabs.dispatchPendingMessages();
    topTabs.addChangeListener (this);
    topTabs.onCurrentTabClicked = [this] { showFirstInsert(); };

    for (auto* page : host.pages)
        if (page != nullptr)
            page->addComponentListener (this);

    for (const auto& cover : host.covers)
        cover.page->addComponentListener (this);

    for (int send = 0; send < rack.sends.size() && send < PyxFxProcessor::numSends; ++send)
        addSendOnOffButton ("send" + juce::String (send + 1) + "OffOnLcdButton",
                            rack.sends[send]->getParameters().active);

    for (int slot = 0; slot < rack.inserts.size(); ++slot)
    {
        auto& insert = *rack.inserts[slot];
        insert.addListener (this);
        // One level for each send, in send order, so a send's index also finds its label on an
        // insert panel, as effectChanged relies on.
        juce::Array<PluginParameter*> levels;

        for (auto& send : rack.sendLevels)
            levels.add (send.inserts[(size_t) slot]);

        addChildComponent (insertPanels.add (new PyxFxModuleComponent (insert, levels, true)));
    }

    // The insert panels must exist by now, because addSend writes the send's name on them.
    for (int send = 0; send < rack.sends.size() && send < PyxFxProcessor::numSends; ++send)
        addSend (send);

    insertTabs.setName ("insertsFxsTabbedComponent");
    insertTabs.setOutline (0);
    auto& bar = insertTabs.getTabbedButtonBar();
    bar.setName ("fxsTabButtonBar");
    bar.addMouseListener (this, true);

    for (int position = 0; position < insertPanels.size(); ++position)
        insertTabs.addInsertTab ("FX" + juce::String (position + 1), insertPanels[position],
                                 insertPanels[position]->getSlot().getParameters().active);

    // The tabs were added in slot order, and the rack may hold another. Arranging them can move
    // the current tab away from index 0, so the first is chosen again below. It is shown by a
    // direct call, which does not wait for a message.
    arrangeTabsByRack();
    bar.dispatchPendingMessages();
    bar.addChangeListener (this);
    bar.setCurrentTabIndex (0, false);
    changeListenerCallback (&bar);

    // Index 0 puts the insert tabs at the back, so the send buttons added earlier stay in front of
    // them.
    addAndMakeVisible (insertTabs, 0);
    addChildComponent (pageNotice);
    addAndMakeVisible (topTabs);
    rack.addChangeListener (this);
}

PyxLcdComponent::~PyxLcdComponent()
{
    // The panels are taken out of their tabs below: the skin may be gone.
    applySkin (nullptr);
    stopTimer();
    // The rack, its slots and the pages are not owned here, and would call a destroyed display if
    // it stayed on their lists.
    rack.removeChangeListener (this);

    for (auto* page : host.pages)
        if (page != nullptr)
            page->removeComponentListener (this);

    for (const auto& cover : host.covers)
        cover.page->removeComponentListener (this);

    for (auto* insert : rack.inserts)
        insert->removeListener (this);

    for (auto* send : rack.sends)
        send->removeListener (this);

    insertTabs.getTabbedButtonBar().removeChangeListener (this);
    insertTabs.getTabbedButtonBar().removeMouseListener (this);
    topTabs.removeChangeListener (this);
}

void PyxLcdComponent::addSendOnOffButton (const juce::String& name, PluginParameter* parameter)
{
    sendOnOffButtons.add (pyx::panels::makeSwitch (name, parameter, &undoManager, *this).release());
}

// Send 1's panel has its dry level; send 2's its dry level and send 1 into it.
void PyxLcdComponent::addSend (int send)
{
    auto& slot = *rack.sends[send];
    slot.addListener (this);

    juce::Array<PluginParameter*> levels { rack.sendLevels[(size_t) send].dry };

    if (send == 1)
        levels.add (rack.sendToSendLevel);

    auto* panel = sendPanels.add (new PyxFxModuleComponent (slot, levels, false));
    panel->setName ("sendsFxs");
    addChildComponent (*panel);

    auto* button = sendButtons.add (new juce::TextButton());
    button->setName ("send" + juce::String (send + 1) + "LcdButton");
    button->setTriggeredOnMouseDown (true);
    button->setClickingTogglesState (true);
    // In a radio group a click on the lit button leaves it lit, and lighting one puts out the
    // other.
    button->setRadioGroupId (sendRadioGroup);
    button->getProperties().set ("style", send == 0 ? "tabLeft" : "tabRight");
    button->getProperties().set ("textOnColourID", (int) PyxLookAndFeel::lcdTabsTextOnColourId);
    button->getProperties().set ("textOffColourID", (int) PyxLookAndFeel::lcdTabsTextOffColourId);
    button->addListener (this);
    button->addMouseListener (this, false);
    addAndMakeVisible (*button);

    // Gives the button and the insert panels their first text; the button has to be in sendButtons
    // before this.
    effectChanged (&slot, slot.getAnnouncedEffectType());

    panel->getSendLabel (0)->setText ("DRY", juce::dontSendNotification);

    if (send == 1 && panel->getNumSendLabels() > 1)
        panel->getSendLabel (1)->setText ("SEND 1", juce::dontSendNotification);
}

void PyxLcdComponent::applySkin (const SkinData* skin)
{
    for (auto* panels : { &insertPanels, &sendPanels })
        for (auto* panel : *panels)
            panel->applySkin (skin);
}

//==============================================================================
// Which slot is processed at a chain position (the slot itself when the
// order does not say).
int PyxLcdComponent::slotAtPosition (int position) const
{
    const auto slot = rack.insertsOrder[position];
    return juce::isPositiveAndBelow (slot, insertPanels.size()) ? slot : position;
}

void PyxLcdComponent::arrangeTabsByRack()
{
    // Each step fixes one position from the left. With the order 2, 0, 1 and tabs still standing
    // 0, 1, 2, moving slot 2's tab to the front is enough, and the later steps move nothing.
    for (int position = 0; position < insertPanels.size(); ++position)
        insertTabs.moveContentTo (insertPanels[slotAtPosition (position)], position);

    updateTabTexts();
}

juce::String PyxLcdComponent::insertTabText (int position, bool hovered) const
{
    auto* panel = dynamic_cast<PyxFxModuleComponent*> (insertTabs.getTabContentComponent (position));

    if (panel == nullptr)
        return {};

    // The number is the slot's, not the position's: slot index 2 at the head of the chain reads 3
    // and its effect name, or INSERT 3 under the mouse.
    const auto n = juce::String (rack.inserts.indexOf (&panel->getSlot()) + 1);

    if (hovered || hostsNothing (panel->getSlot()))
        return "INSERT " + n;

    return n + " " + pyx::fx::getEffectDisplayName (panel->getSlot());
}

juce::String PyxLcdComponent::sendButtonText (int send, bool hovered) const
{
    const auto& slot = *rack.sends[send];

    if (hovered || hostsNothing (slot))
        return "SEND " + juce::String (send + 1);

    return pyx::fx::getEffectDisplayName (slot);
}

void PyxLcdComponent::updateTabTexts()
{
    for (int position = 0; position < insertTabs.getNumTabs(); ++position)
    {
        if (auto* panel = dynamic_cast<PyxFxModuleComponent*> (insertTabs.getTabContentComponent (position)))
        {
            const auto n = rack.inserts.indexOf (&panel->getSlot()) + 1;
            panel->getIndexLabel().setText (juce::String (n), juce::dontSendNotification);
            insertTabs.getLcdTabButton (position)->setTabText (insertTabText (position, false));
        }
    }
}

void PyxLcdComponent::effectChanged (FxModule* slot, int)
{
    // A slot that is not a send is an insert and just needs the tab texts redone. A send's name
    // appears on its own button and as a level label on the insert panels.
    const auto send = rack.sends.indexOf (slot);

    if (send < 0)
    {
        updateTabTexts();
        return;
    }

    if (auto* button = sendButtons[send])
        button->setButtonText (sendButtonText (send, false));

    const auto label = hostsNothing (*slot) ? "SEND " + juce::String (send + 1) : pyx::fx::getEffectDisplayName (*slot);

    for (auto* panel : insertPanels)
        if (send < panel->getNumSendLabels())
            panel->getSendLabel (send)->setText (label, juce::dontSendNotification);
}

//==============================================================================
void PyxLcdComponent::hidePopups()
{
    if (host.hidePopups)
        host.hidePopups();
}

void PyxLcdComponent::hideSendPanels()
{
    for (auto* panel : sendPanels)
        panel->setVisible (false);
}

void PyxLcdComponent::deselectTopTabs()
{
    topTabs.setCurrentTabIndex (-1, false);
}

void PyxLcdComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A new order only rearranges the tabs, so the steps below that close panels and pop-ups are
    // skipped.
    if (source == &rack)
    {
        arrangeTabsByRack();
        return;
    }

    // Silent, so that buttonClicked is not called for a button being put out.
    for (auto* button : sendButtons)
        button->setToggleState (false, juce::dontSendNotification);

    hideSendPanels();
    hidePopups();

    if (source == &topTabs)
    {
        const auto tab = topTabs.getCurrentTabIndex();

        // The arpeggiator and the chord memory share one stack, so its page is opened first and
        // the panel for the tab is chosen after that.
        if (tab == qordTab)
        {
            showPage (host.pages[qordTab]);
            showStackPanel (0);
        }
        else if (juce::isPositiveAndBelow (tab, LCDTabbedButtonBar::numTabs))
        {
            hidePopups();
            showPage (host.pages[(size_t) tab]);

            if (tab == arpTab)
                showStackPanel (1);
        }
    }
    else if (source == &insertTabs.getTabbedButtonBar())
    {
        showInsertTabContent();
    }

    updatePageNotice();
    sendChangeMessage();
}

// The stack hides itself for a moment while it swaps its panels: that is no
// page the user closed.
void PyxLcdComponent::showStackPanel (int panel)
{
    if (host.showStackPanel == nullptr)
        return;

    auto* stack = host.pages[arpTab];

    // With ARP current, the brief hiding would otherwise reach componentVisibilityChanged and
    // could end in showFirstInsert.
    if (stack != nullptr)
        stack->removeComponentListener (this);

    host.showStackPanel (panel);

    if (stack != nullptr)
        stack->addComponentListener (this);
}

void PyxLcdComponent::showTopTab (int tab)
{
    topTabs.setCurrentTabIndex (tab, false);
    // The silent selection sends no message, so the handler runs here: the page is open on return,
    // and opens again even if the tab was already current.
    changeListenerCallback (&topTabs);
}

void PyxLcdComponent::showFirstInsert()
{
    auto& bar = insertTabs.getTabbedButtonBar();
    bar.setCurrentTabIndex (0, false);
    changeListenerCallback (&bar);
}

// With no slot panel up, a tab whose page is no longer open is no longer current.
void PyxLcdComponent::updatePageNotice()
{
    // If the EQ page closes itself, tab 2 is still current but its page is hidden, so the tab is
    // deselected and the notice says that no page is open. A later click on the tab then counts as
    // a change again.
    if (! isPanelShown() && ! isPageOpen (topTabs.getCurrentTabIndex()))
        deselectTopTabs();

    showPageNotice();
}

// With no slot panel up, the display names the pop-up lying over the pages,
// else the page its current top tab opened.
void PyxLcdComponent::showPageNotice()
{
    const auto panelShown = isPanelShown();
    pageNotice.setVisible (! panelShown);

    if (panelShown)
        return;

    const auto tab = topTabs.getCurrentTabIndex();
    // True only for tabs 0 to 5 with a visible page, so it also guards the title and name lookups
    // below.
    const auto open = isPageOpen (tab);

    if (const auto* cover = findShownCover())
        pageNotice.showCoveringPage (cover->title, open ? pageTitles[tab] : "");
    else if (open)
        pageNotice.showOpenPage (pageTitles[tab], topTabNames[tab]);
    else
        pageNotice.showNothingOpen();
}

bool PyxLcdComponent::isPanelShown() const
{
    const auto shown = [] (const juce::OwnedArray<PyxFxModuleComponent>& panels)
    { return std::any_of (panels.begin(), panels.end(), [] (auto* panel) { return panel->isVisible(); }); };

    return shown (insertPanels) || shown (sendPanels);
}

bool PyxLcdComponent::isPageOpen (int tab) const
{
    return juce::isPositiveAndBelow (tab, LCDTabbedButtonBar::numTabs) && host.pages[(size_t) tab] != nullptr
           && host.pages[(size_t) tab]->isVisible();
}

const PyxLcdComponent::Pages::Cover* PyxLcdComponent::findShownCover() const
{
    for (const auto& cover : host.covers)
        if (cover.page->isVisible())
            return &cover;

    return nullptr;
}

void PyxLcdComponent::showInsertTabContent()
{
    if (auto* content = insertTabs.getCurrentContentComponent())
    {
        hidePagesExcept (nullptr);
        content->setVisible (true);
        hidePopups();
        deselectTopTabs();
    }

    insertTabSelected = true;
}

void PyxLcdComponent::showPage (juce::Component* page)
{
    if (page == nullptr)
        return;

    // A click on the current tab sends no change message, so the insert tab is deselected here to
    // let a click on it bring its panel back.
    if (insertTabSelected)
        insertTabs.getTabbedButtonBar().setCurrentTabIndex (-1, false);

    hidePopups();
    hideSendPanels();

    for (auto* panel : insertPanels)
        panel->setVisible (false);

    hidePagesExcept (page);
    page->toFront (true);
    page->setVisible (true);
    // Send panels come through here too and have no component listener, so the notice is updated
    // directly.
    updatePageNotice();
}

// Pages hidden by the display itself are not closed by the user: no fall-back.
void PyxLcdComponent::hidePagesExcept (juce::Component* shown)
{
    for (auto* page : host.pages)
    {
        if (page != nullptr && page != shown && page->isVisible())
        {
            page->removeComponentListener (this);
            page->setVisible (false);
            page->addComponentListener (this);
        }
    }
}

void PyxLcdComponent::buttonClicked (juce::Button* button)
{
    const auto send = sendButtons.indexOf (dynamic_cast<juce::TextButton*> (button));

    // The radio group also reports the button it puts out; only the lit one opens a panel.
    if (send < 0 || ! button->getToggleState())
        return;

    deselectTopTabs();
    showPage (sendPanels[send]);
}

// A page closed by its own control returns the display to the first insert,
// except the EQ page, the mixer, and any page while "QORD" is current.
void PyxLcdComponent::componentVisibilityChanged (juce::Component& page)
{
    // A pop-up showing or going changes only what the notice names: it may be
    // hidden while a tab's page is about to show.
    if (isCover (page))
    {
        showPageNotice();
        return;
    }

    // While the about box is up, both rows lose their current tab and the display does not fall
    // back to an insert.
    if (host.aboutBoxVisible && host.aboutBoxVisible())
    {
        deselectTopTabs();
        insertTabs.getTabbedButtonBar().setCurrentTabIndex (-1, false);
        updatePageNotice();
        return;
    }

    if (page.isVisible() || &page == host.pages[eqTab] || &page == host.pages[oscMixTab]
        || topTabs.getCurrentTabIndex() == qordTab)
    {
        updatePageNotice();
        return;
    }

    // Reached, for example, when the settings page hides itself while its tab is current.
    showFirstInsert();
}

bool PyxLcdComponent::isCover (const juce::Component& component) const
{
    return std::any_of (host.covers.begin(), host.covers.end(),
                        [&component] (const auto& cover) { return cover.page == &component; });
}

//==============================================================================
int PyxLcdComponent::insertTabIndexOf (const juce::Component* component) const
{
    auto& bar = insertTabs.getTabbedButtonBar();

    for (int i = 0; i < bar.getNumTabs(); ++i)
        if (bar.getTabButton (i) == component)
            return i;

    return -1;
}

void PyxLcdComponent::mouseEnter (const juce::MouseEvent& e)
{
    // Pointing at a tab shows its slot number in place of the effect's name. Entering anything
    // else restores the tab texts, as leaving does.
    if (const auto tab = insertTabIndexOf (e.eventComponent); tab >= 0)
        insertTabs.getLcdTabButton (tab)->setTabText (insertTabText (tab, true));
    else if (const auto send = sendButtons.indexOf (dynamic_cast<juce::TextButton*> (e.eventComponent)); send >= 0)
        sendButtons[send]->setButtonText (sendButtonText (send, true));
    else
        mouseExit (e);
}

void PyxLcdComponent::mouseExit (const juce::MouseEvent& e)
{
    if (const auto send = sendButtons.indexOf (dynamic_cast<juce::TextButton*> (e.eventComponent)); send >= 0)
        sendButtons[send]->setButtonText (sendButtonText (send, false));
    else
        updateTabTexts();
}

//==============================================================================
bool PyxLcdComponent::isInterestedInDragSource (const SourceDetails& details)
{
    // A source that has gone gives a null pointer, which matches no tab button.
    return insertTabIndexOf (details.sourceComponent.get()) >= 0;
}

void PyxLcdComponent::dragOperationStarted (const SourceDetails&)
{
    startTabDrag();
}

void PyxLcdComponent::dragOperationEnded (const SourceDetails&)
{
    endTabDrag();
}

void PyxLcdComponent::startTabDrag()
{
    // While a tab is dragged the send buttons go behind the insert tabs; endTabDrag brings them
    // back.
    for (auto* button : sendButtons)
        button->toBack();

    const auto current = insertTabs.getCurrentTabIndex();
    // The panel is remembered instead of the index, since the index changes with each swap. The
    // safe pointer turns null if the panel is deleted.
    draggedPanel = insertTabs.getTabContentComponent (current);
    insertTabs.setDraggedTab (current);
    startTimer (dragStepMs);
}

void PyxLcdComponent::timerCallback()
{
    followTabDrag();
}

void PyxLcdComponent::followTabDrag()
{
    insertTabs.followDraggedTab();
}

// The rack moves its dragged insert once, from where the rack holds it to
// where the tab was dropped; the tabs then follow the rack's order.
void PyxLcdComponent::endTabDrag()
{
    for (auto* button : sendButtons)
        button->toFront (false);

    stopTimer();
    insertTabs.sortTabsByPosition();

    if (auto* panel = dynamic_cast<PyxFxModuleComponent*> (draggedPanel.getComponent()))
    {
        // Both values are chain positions. With the order 2, 0, 1, 3, 4, slot 0 is found at
        // position 1; dropped as the fourth tab it gives moveInsert (1, 3).
        const auto from = rack.insertsOrder.indexOf (rack.inserts.indexOf (&panel->getSlot()));
        const auto to = insertTabs.indexOfContent (panel);


        if (from >= 0 && to >= 0 && from != to)
            rack.moveInsert (from, to);
    }

    draggedPanel = nullptr;
    // Runs even when the rack's order did not change, because tabs moved by the drag carry their
    // old FX names until they are named by position.
    arrangeTabsByRack();
}

void PyxLcdComponent::resized()
{
    // Without a scale function the factor is 1. At 1.5 the margin at the right is 15 and the tab
    // rows are 48 high.
    const auto scale = host.uiScale ? host.uiScale() : 1.0f;
    const auto a = juce::roundToInt (10.0f * scale), d = juce::roundToInt (32.0f * scale);

    topTabs.setBounds (0, 0, juce::jmax (0, getWidth() - a), juce::jmin (d, getHeight()));
    insertTabs.setBounds (getLocalBounds().withTrimmedTop (topTabs.getBottom()));
    insertTabs.setTabBarDepth (d);

    // The send panels cover the insert tabs' content area and leave the row of tabs at the bottom
    // free.
    for (auto* panel : sendPanels)
        panel->setBounds (insertTabs.getBounds().withTrimmedBottom (d));

    // Until the skin places it above the insert tabs' row.
    pageNotice.setBounds (insertTabs.getBounds().withTrimmedBottom (d));
}
