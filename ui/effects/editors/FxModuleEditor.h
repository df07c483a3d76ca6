#pragma once

#include "effects/rack/EffectModule.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/FxSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// What the editors of the effect modules share. The slot panel owns an editor
// and lays its children out from the skin's layout of the effect type, by
// component name: the editor itself sets no positions, sizes or images. Each
// editor has the image component "background", its first child, covering the
// whole editor, and in front of it knobs on the slot's controls: FxSliders
// that show their values through the module's own parameters, with no undo
// manager (a knob move sets the control and tells the host).
//
// An editor that shows what a control decides (a decay readout, which knob of
// a pair is shown) follows that control: a change on the message thread
// refreshes it at once; one from another thread (automation, MIDI learn, a
// state load) only raises a flag that the controls' shared timer hands to the
// message thread, so that thread posts nothing, allocates nothing and never
// touches a component, and a flag raised for an editor gone by then is never
// delivered.
//
// Message thread only; the slot panel deletes it before its module.
class FxModuleEditor : public juce::AudioProcessorEditor,
                       private PluginParameter::Listener
{
public:
    // One knob: its component name, the slot control it is bound to (1 .. 8)
    // and the ID of the module's own parameter that gives its value texts.
    struct Knob
    {
        const char* name;
        int control;
        const char* displayParameter;
    };

    explicit FxModuleEditor (EffectModule& module);
    ~FxModuleEditor() override;

    void resized() override;
    void paint (juce::Graphics&) override {}

    // The slot's control of number 1 .. 8.
    FloatParameterMod& control (int number) const noexcept;

    // The module's own parameter with that ID, or null.
    PluginParameter* ownParameter (const juce::String& parameterID) const;

protected:
    // Builds the knob: rotary with vertical drag, no text box, its display
    // parameter's texts and unit label, its value pop-up shown inside the
    // editor while it is dragged (never on hover); a display parameter with a
    // number of steps makes it snap to them. Added visible when addAsChild.
    FxSlider& addKnob (const Knob& knob, bool addAsChild = true);

    // From now on refreshFromControls runs after every change of parameter.
    void follow (PluginParameter& parameter);
    virtual void refreshFromControls() {}

    EffectModule& module;

private:
    void parameterChanged (PluginParameter*, double, double) override { refresh.request(); }

    juce::ImageComponent background;
    std::vector<std::unique_ptr<FxSlider>> knobs;
    std::vector<PluginParameter*> followed;
    pyx::controls::ControlUpdate refresh { [this] { refreshFromControls(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModuleEditor)
};
