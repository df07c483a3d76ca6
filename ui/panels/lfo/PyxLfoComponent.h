#pragma once

#include "ui/controls/meters/ComponentVisibilityWatcher.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/PercentageSlider.h"
#include "ui/panels/lfo/LfoTableComp.h"

#include <array>

class MatrixTree;
class PyxAudioProcessor;
struct LfoParameters;

// The panel of one LFO: shape menu and view with the newest voice's position,
// delay, rate, synced rate, depth and phase knobs, loop, retrigger and sync
// switches, and two targets, each a destination menu and a depth knob editing
// one connection of the per-voice matrix whose source is this LFO.
class PyxLfoComponent : public juce::Component,
                        private orvane::utils::ComponentVisibilityWatcher,
                        private juce::Slider::Listener,
                        private juce::ComboBox::Listener,
                        private juce::ValueTree::Listener,
                        private juce::Timer,
                        private juce::ChangeListener,
                        private juce::AsyncUpdater
{
public:
    static constexpr int numTargets = 2;

    PyxLfoComponent (PyxAudioProcessor& processor, int lfoIndex, MatrixTree& modMatrix);
    ~PyxLfoComponent() override;

    // "LFO 1" .. "LFO 3": what the panel writes as its connections' source.
    const juce::String& getSourceName() const noexcept { return sourceName; }

    // Rebuilds both target menus (the sampler slots' zone counts may differ).
    void refreshTargetMenus();
    // Binds each target to the LFO's first connections in slot order, else to
    // the first free ones.
    void relinkTargetConnections();
    // Relinks, then shows the bound connections in the targets' controls.
    void updateTargetsFromMatrix();

    // One tick of the panel's timer, callable directly.
    void refresh();

    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;

private:
    struct Target
    {
        std::unique_ptr<NavigationArrowsComp> arrows;
        std::unique_ptr<juce::ComboBox> menu;
        std::unique_ptr<PercentageSlider> depth;
        juce::ValueTree connection;
    };

    void buildTarget (int index);
    void componentShowingChanged (juce::Component&, bool isShowing) override;
    void timerCallback() override { refresh(); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { refreshTargetMenus(); }
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { followTree(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { followTree(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { followTree(); }
    void valueTreeRedirected (juce::ValueTree&) override { followTree(); }
    void handleAsyncUpdate() override { updateTargetsFromMatrix(); }
    void followTree();
    float readPlayPosition() const;

    PyxAudioProcessor& processor;
    juce::UndoManager* const undoManager;
    LfoParameters& parameters;
    MatrixTree& tree;
    juce::ValueTree treeState; // the tree's value tree, listened to
    const int lfoIndex;
    const juce::String sourceName;
    const juce::StringArray destinationNames;

    std::unique_ptr<ParamComboBox> typeMenu;
    std::unique_ptr<NavigationArrowsComp> typeArrows;
    std::unique_ptr<LfoTableComp> table;
    std::array<Target, numTargets> targets;
    std::unique_ptr<ParamSlider> delay, rate, syncedRate, depth, phase;
    std::unique_ptr<ParamButton> loop, retrigger, sync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxLfoComponent)
};
