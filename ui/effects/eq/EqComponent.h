#pragma once

#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/effects/eq/EQLookAndFeel.h"
#include "ui/effects/eq/EqGraph.h"
#include "ui/effects/eq/OneFilterControlComp.h"

// The master equaliser page ("eqEditor"): the response curve with its band
// handles on top, below it the boxes of the band selected on the curve. The
// boxes follow the parameters every 40 ms while shown; a box the user edits
// writes that one value of its band, nothing else. The close mark in the
// title row calls onClose. Message thread only.
class EqComponent : public ImageBasedComponent,
                    private orvane::utils::ComponentVisibilityWatcher,
                    private juce::ChangeListener,
                    private juce::Timer
{
public:
    EqComponent (PyxFxProcessor& rack, juce::UndoManager* undoManager);
    ~EqComponent() override;

    EqGraph& getGraph() noexcept { return graph; }
    OneFilterControlComp& getBandControl (int band) noexcept { return bandControls[(size_t) band]; }

    // Copies the parameters into the boxes without reporting them.
    void pollBoxes();

    // The page's own look, which the skin loader gives the skin's colours,
    // the equaliser font and the UI scale before calling lookAndFeelChanged.
    EQLookAndFeel& getPageLookAndFeel() noexcept { return look; }

    // What the close mark does: the editor hides the page and returns the
    // central display to its first insert.
    std::function<void()> onClose;

    // Pulls the skin's colours into the graph and the band controls.
    void lookAndFeelChanged() override;
    void resized() override;

private:
    void timerCallback() override;
    void componentShowingChanged (juce::Component&, bool isShowing) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void showBand (int band);
    void write (int band, OneFilterControlComp::Value which, double value);

    PyxFxProcessor& rack;
    EQLookAndFeel look;
    std::array<OneFilterControlComp, EqGraph::numBands> bandControls;
    EqGraph graph;
    EqBandEdit boxEdit; // a drag of a band's box, or one typed value
    StripImageButton closeButton { "eqEditorCloseButton" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqComponent)
};
