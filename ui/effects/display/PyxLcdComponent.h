#pragma once

#include "effects/rack/PyxFxProcessor.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/display/LCDTabbedButtonBar.h"
#include "ui/effects/display/LcdPageNotice.h"
#include "ui/effects/display/PyxFxTabbedComponent.h"
#include "ui/effects/slot/PyxFxModuleComponent.h"

#include <array>
#include <functional>
#include <vector>

class SkinData;

// The editor's central display ("lcd"): a top row of page tabs ("ARP",
// "QORD", "EQ", "OSC Mix", "MOD", "SETTINGS") over pages the editor owns, the
// insert tabs "FX1" .. "FX5" (one per chain position, showing the panel of
// the insert processed there; dragging one reorders the rack), and two send
// buttons with their send panels. Exactly one of a page, an insert or a send
// is shown; while a page is open over the synth's columns (or nothing is),
// the display names it, or the pop-up lying over it, and says how to come
// back. Clicking the current top tab again returns to the first insert.
// Sends a change message whenever the current tab changes.
//
// Message thread only; the slots announce their type changes there.
class PyxLcdComponent : public juce::Component,
                        public juce::DragAndDropContainer,
                        public juce::DragAndDropTarget,
                        private juce::Button::Listener,
                        private juce::ChangeListener,
                        public juce::ChangeBroadcaster,
                        private FxModule::Listener,
                        private juce::Timer,
                        private juce::ComponentListener
{
public:
    static constexpr int qordTab = 1, arpTab = 0, eqTab = 2, oscMixTab = 3, modTab = 4, settingsTab = 5;

    // What the display needs of its editor. Pages may be null (not built).
    struct Pages
    {
        // By top tab: 0 and 1 the arpeggiator / chord-memory stack, 2 the EQ
        // page, 3 the oscillator mixer, 4 the modulation matrix, 5 settings.
        std::array<juce::Component*, LCDTabbedButtonBar::numTabs> pages {};
        std::function<void (int)> showStackPanel; // 0 chord memory, 1 arpeggiator
        std::function<void()> hidePopups;
        std::function<bool()> aboutBoxVisible;
        std::function<float()> uiScale;

        // Pop-ups the editor lays over the pages without closing them, with
        // their titles: while one is up the notice names it (the first listed
        // of those up).
        struct Cover
        {
            juce::Component* page = nullptr;
            juce::String title;
        };
        std::vector<Cover> covers;
    };

    // topTabParameters: the switches of "ARP", "QORD" and "EQ".
    PyxLcdComponent (PyxFxProcessor& rack, juce::UndoManager& undoManager,
                     const std::array<PluginParameter*, 3>& topTabParameters, Pages pages);
    ~PyxLcdComponent() override;

    // Hands the skin to every slot panel.
    void applySkin (const SkinData* skin);

    // Shows one page and hides the inserts and sends; null does nothing.
    void showPage (juce::Component* page);
    // Chooses a top tab and opens its page at once, as a click on it does.
    void showTopTab (int tab);
    // Selects the first insert tab and shows its slot panel.
    void showFirstInsert();

    LCDTabbedButtonBar& getTopTabs() noexcept { return topTabs; }
    PyxFxTabbedComponent& getInsertTabs() noexcept { return insertTabs; }
    PyxFxModuleComponent& getInsertPanel (int slot) const { return *insertPanels[slot]; }
    PyxFxModuleComponent* getSendPanel (int send) const { return sendPanels[send]; }
    const LcdPageNotice& getPageNotice() const noexcept { return pageNotice; }
    juce::TextButton* getSendButton (int send) const { return sendButtons[send]; }

    // The insert-tab drag: its start (the current tab), one step of the row
    // following it, and its end, which reorders the rack once.
    void startTabDrag();
    void followTabDrag();
    void endTabDrag();

    // Puts the insert tabs in the rack's chain order and renumbers them.
    void arrangeTabsByRack();

    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails&) override {}
    void dragOperationStarted (const SourceDetails&) override;
    void dragOperationEnded (const SourceDetails&) override;

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void effectAboutToChange (FxModule*) override {}
    void effectChanged (FxModule* slot, int newType) override;
    void timerCallback() override;
    void componentVisibilityChanged (juce::Component& component) override;

    void addSendOnOffButton (const juce::String& name, PluginParameter* parameter);
    void addSend (int send);
    void showInsertTabContent();
    void showStackPanel (int panel);
    void updatePageNotice();
    void showPageNotice();
    bool isPanelShown() const;
    bool isPageOpen (int tab) const;
    const Pages::Cover* findShownCover() const;
    bool isCover (const juce::Component& component) const;
    void hideSendPanels();
    void hidePagesExcept (juce::Component* shown);
    void hidePopups();
    void deselectTopTabs();
    void updateTabTexts();
    int slotAtPosition (int position) const;
    juce::String insertTabText (int position, bool hovered) const;
    juce::String sendButtonText (int send, bool hovered) const;
    int insertTabIndexOf (const juce::Component* component) const;

    PyxFxProcessor& rack;
    juce::UndoManager& undoManager;
    Pages host;

    juce::OwnedArray<ParamButton> sendOnOffButtons;
    juce::OwnedArray<PyxFxModuleComponent> insertPanels; // by insert slot
    PyxFxTabbedComponent insertTabs { juce::TabbedButtonBar::TabsAtBottom, true };
    juce::OwnedArray<PyxFxModuleComponent> sendPanels;
    juce::OwnedArray<juce::TextButton> sendButtons;
    LCDTabbedButtonBar topTabs;
    LcdPageNotice pageNotice;

    juce::Component::SafePointer<juce::Component> draggedPanel;
    bool insertTabSelected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxLcdComponent)
};
