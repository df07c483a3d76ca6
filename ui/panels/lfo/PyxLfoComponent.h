#pragma once

#include "ui/controls/meters/ComponentVisibilityWatcher.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/panels/lfo/LfoTableComp.h"
#include "ui/panels/matrix/ModulationTargetControls.h"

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
                        private juce::Timer
{
public:

    PyxLfoComponent (PyxAudioProcessor& processor, int lfoIndex, MatrixTree& modMatrix);
    ~PyxLfoComponent() override;

    // "LFO 1" .. "LFO 3": what the panel writes as its connections' source.
    const juce::String& getSourceName() const noexcept { return targets->targets.front().source; }

    // One tick of the panel's timer, callable directly.
    void refresh();

    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;

private:
    void componentShowingChanged (juce::Component&, bool isShowing) override;
    void timerCallback() override { refresh(); }
    float readPlayPosition() const;

    PyxAudioProcessor& processor;
    juce::UndoManager* const undoManager;
    LfoParameters& parameters;
    const int lfoIndex;

    std::unique_ptr<ParamComboBox> typeMenu;
    std::unique_ptr<NavigationArrowsComp> typeArrows;
    std::unique_ptr<LfoTableComp> table;
    std::unique_ptr<ModulationTargetControls> targets;
    std::unique_ptr<ParamSlider> delay, rate, syncedRate, depth, phase;
    std::unique_ptr<ParamButton> loop, retrigger, sync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxLfoComponent)
};
