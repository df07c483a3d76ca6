#pragma once

#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/PortamentoParamSlider.h"
#include "ui/controls/parameters/PyxMidiParameterAttachment.h"
#include "ui/editor/panels/PortaNumberSliderLookAndFeel.h"

class PyxAudioProcessor;

// The performance panel: legato, slide and mono switches, the portamento
// time with its read-out, the mod and pitch wheels (which follow the played
// wheels; the pitch wheel springs back when let go) and the bend-range and
// polyphony knobs. Every control but the portamento knob edits through the
// processor's undo manager. The skin places and draws the controls by name.
class PyxPortamentoComponent : public juce::Component
{
public:
    explicit PyxPortamentoComponent (PyxAudioProcessor& processor);
    ~PyxPortamentoComponent() override;

    // Called by the skin loader: the read-out's font, scale and colour.
    void setReadOutLook (const juce::Font& font, float uiScale, juce::Colour textColour);

    PyxAudioProcessor& processor;
    juce::UndoManager* const undoManager;
    std::unique_ptr<ParamButton> legatoButton, slideButton;
    PortaNumberSliderLookAndFeel readOutLook;
    PortamentoParamSlider portamentoKnob;
    StripImageSlider modWheel { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
    std::unique_ptr<PyxMidiParameterAttachment> modWheelBinding; // destroyed before its wheel
    StripImageSlider pitchWheel { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
    std::unique_ptr<PyxMidiParameterAttachment> pitchWheelBinding;
    ParamSlider bendRangeKnob, polyKnob;
    std::unique_ptr<ParamButton> monoButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxPortamentoComponent)
};
