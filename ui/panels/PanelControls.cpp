#include "ui/panels/PanelControls.h"

namespace pyx::panels
{
std::unique_ptr<ParamSlider> makeKnob (PluginParameter* parameter, const juce::String& name, double interval,
                                       juce::UndoManager* undoManager, juce::Component& popupParent,
                                       juce::Slider::SliderStyle style)
{
    auto knob = std::make_unique<ParamSlider> (parameter, style, juce::Slider::NoTextBox, undoManager);
    configureKnob (*knob, name, interval, popupParent);
    return knob;
}

void configureKnob (ParamSlider& knob, const juce::String& name, double interval, juce::Component& popupParent)
{
    knob.setName (name);
    knob.setRange (knob.getMinimum(), knob.getMaximum(), interval);
    knob.setPopupDisplayEnabled (true, false, &popupParent, 2000);
    popupParent.addAndMakeVisible (knob);
}
} // namespace pyx::panels
