#pragma once

#include "ui/controls/parameters/ParamSlider.h"

#include <memory>

// How the synth panels build their parameter-bound knobs and faders, so every
// panel's controls behave alike.
namespace pyx::panels
{
// A knob (or, with another style, a fader) without a text box on the
// parameter's range with the given interval (0: continuous), recording its
// edits on undoManager, its value pop-up shown while dragging (never on
// hover) inside popupParent, named and added visible to popupParent.
std::unique_ptr<ParamSlider> makeKnob (PluginParameter* parameter, const juce::String& name, double interval,
                                       juce::UndoManager* undoManager, juce::Component& popupParent,
                                       juce::Slider::SliderStyle style = juce::Slider::RotaryVerticalDrag);

// Gives a made slider the panel's range interval and pop-up.
void configureKnob (ParamSlider& knob, const juce::String& name, double interval, juce::Component& popupParent);
} // namespace pyx::panels
