/*
 * Connects the panel's controls to the processor in its constructor. Switches and knobs receive
 * their parameter when they are built, while the two wheels are plain sliders that separate
 * attachment objects tie to a parameter and to a live value of the synth. The portamento read-out
 * is drawn through a look-and-feel held by the panel, which setReadOutLook can restyle at run
 * time.
 */
#include "ui/editor/panels/PyxPortamentoComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/controls/strips/StripImageToggle.h"

namespace
{
std::unique_ptr<ParamButton> makeSwitch (const char* name, PluginParameter* parameter, juce::UndoManager* undoManager)
{
    return std::make_unique<ParamButton> (name, new StripImageToggle ({}), parameter, undoManager);
}
} // namespace

// Members are initialised in the order the class declares them, so undoManager must stay declared
// ahead of the controls that are given it here.
PyxPortamentoComponent::PyxPortamentoComponent (PyxAudioProcessor& p)
    : processor (p),
      undoManager (&p.undoManager),
      legatoButton (makeSwitch ("legatoButton", p.legato, undoManager)),
      slideButton (makeSwitch ("slideButton", p.slide, undoManager)),
      portamentoKnob (p.portamento, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, nullptr),
      bendRangeKnob (p.bendRange, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, undoManager),
      polyKnob (p.poly, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, undoManager),
      monoButton (makeSwitch ("monoButton", p.mono, undoManager))
{
    setName ("PyxPortamentoComponent");
    addAndMakeVisible (*legatoButton);
    addAndMakeVisible (*slideButton);

    // Whole milliseconds, outside the undo history, read-out not typed into.
    portamentoKnob.setName ("portamentoKnob");
    portamentoKnob.setPopupDisplayEnabled (false, false, nullptr, 2000);
    // Keeps the parameter's own limits and changes just the step.
    portamentoKnob.setRange (portamentoKnob.getMinimum(), portamentoKnob.getMaximum(), 1.0);
    portamentoKnob.setTextBoxIsEditable (false);
    portamentoKnob.setLookAndFeel (&readOutLook);
    // Starting values, in force until a later call replaces them.
    setReadOutLook (readOutLook.font, 1.0f, juce::Colour (0xfff5f5f5));
    addAndMakeVisible (portamentoKnob);

    // Returns the attachment instead of storing it, so the caller has to keep it for as long as
    // the wheel should stay bound.
    const auto bindWheel = [this] (StripImageSlider& wheel, const char* name, PluginParameter& parameter,
                                   juce::Value& value) {
        wheel.setPopupDisplayEnabled (false, false, nullptr, 2000);
        wheel.setName (name);
        addAndMakeVisible (wheel);
        return std::make_unique<PyxMidiParameterAttachment> (wheel, parameter, value, undoManager);
    };

    modWheelBinding = bindWheel (modWheel, "modWheel", *p.modWheel, p.synth.modWheelValue);
    pitchWheelBinding = bindWheel (pitchWheel, "pitchWheel", *p.pitchWheel, p.synth.pitchWheelValue);
    pitchWheelBinding->returnOnRelease = true;

    for (auto* knob : { &bendRangeKnob, &polyKnob })
    {
        knob->setPopupDisplayEnabled (false, false, nullptr, 2000);
        addAndMakeVisible (*knob);
    }

    bendRangeKnob.setName ("bendRangeKnob");
    polyKnob.setName ("polyKnob");
    addAndMakeVisible (*monoButton);
}

PyxPortamentoComponent::~PyxPortamentoComponent()
{
    // The knob points at readOutLook, so it lets go of it before the members are destroyed.
    portamentoKnob.setLookAndFeel (nullptr);
}

// The font and scale are plain fields that notify nobody when they change, hence the explicit
// repaint at the end.
void PyxPortamentoComponent::setReadOutLook (const juce::Font& font, float uiScale, juce::Colour textColour)
{
    readOutLook.font = font;
    readOutLook.scale = uiScale;
    portamentoKnob.setColour (juce::Slider::textBoxTextColourId, textColour);
    portamentoKnob.setColour (juce::Slider::textBoxHighlightColourId, textColour);
    portamentoKnob.repaint();
}
