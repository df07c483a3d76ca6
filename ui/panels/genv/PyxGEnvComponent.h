#pragma once

#include "ui/controls/meters/ComponentVisibilityWatcher.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/panels/genv/GEnvFunctionComp.h"
#include "ui/panels/matrix/ModulationComboboxAttachement.h"

class PyxAudioProcessor;
struct GEnvParameters;

// The panel of one graphical envelope: its node editor with the newest
// voice's position, amount, rate, synced rate and phase knobs, loop,
// retrigger and sync switches, the horizontal grid size with its buttons,
// snap, and a target routed through the per-voice matrix. Children are named
// prefix + role ("GEnvAmountKnob"), so the pop-up editor's pages share it.
class PyxGEnvComponent : public juce::Component,
                         private orvane::utils::ComponentVisibilityWatcher,
                         private juce::Timer,
                         private juce::ChangeListener,
                         private juce::Slider::Listener,
                         private juce::Button::Listener
{
public:
    static constexpr int maxGridSize = 32;

    PyxGEnvComponent (const juce::String& name, PyxAudioProcessor& processor, GEnvParameters& parameters,
                      PyxGEnv& envelope, int index, const juce::String& childPrefix = "GEnv");
    ~PyxGEnvComponent() override;

    // Rebuilds the target menu (the sampler slots' zone counts may differ).
    void refreshTargetMenu();
    // One tick of the panel's timer, callable directly.
    void refresh();

    GEnvFunctionComp& getNodeEditor() noexcept { return nodeEditor; }
    PyxGEnv& getEnvelope() noexcept { return envelope; }

    void mouseDown (const juce::MouseEvent& e) override;

protected:
    void addChild (juce::Component& child, const juce::String& role);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;

    PyxAudioProcessor& processor;
    juce::UndoManager* const undoManager;
    GEnvParameters& parameters;
    PyxGEnv& envelope;
    const int index;
    const juce::String prefix;

private:
    void componentShowingChanged (juce::Component&, bool isShowing) override;
    void timerCallback() override { refresh(); }
    void sliderValueChanged (juce::Slider* slider) override;

    MatrixTree& tree;

protected:
    StripImageButton gridIncrease { {} }, gridDecrease { {} };
    StripImageSlider gridSize { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };

private:
    std::unique_ptr<ParamSlider> amount, rate, syncedRate, phase;
    std::unique_ptr<ParamButton> loop, retrigger, sync;
    StripImageToggle snap { {} };
    juce::ComboBox target;
    NavigationArrowsComp targetArrows { &target };
    GEnvFunctionComp nodeEditor;
    std::unique_ptr<ModulationComboboxAttachement> targetAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxGEnvComponent)
};
