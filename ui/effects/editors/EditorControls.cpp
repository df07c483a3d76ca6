/*
 * Builds the sliders and meters of the module editors and attaches each to its editor before
 * returning it. The caller owns the result and the editor holds only a child link, so destroying
 * the returned object also takes the control out of the editor.
 */
#include "ui/effects/editors/EditorControls.h"

#include "ui/panels/PanelControls.h"

namespace pyx::fx
{
std::unique_ptr<FxSlider> makeFxSlider (PluginParameter* control, PluginParameter* texts,
                                        juce::Slider::SliderStyle style, const juce::String& name,
                                        juce::Component& editor, double interval)
{
    auto slider = std::make_unique<FxSlider> (control, texts, style, juce::Slider::NoTextBox, nullptr);
    pyx::panels::configureKnob (*slider, name, interval, editor);
    return slider;
}

std::unique_ptr<ParamSlider> makeControlSlider (PluginParameter* control, juce::Slider::SliderStyle style,
                                                const juce::String& name, juce::Component& editor)
{
    auto slider = std::make_unique<ParamSlider> (control, style, juce::Slider::NoTextBox, nullptr);
    pyx::panels::configureKnob (*slider, name, 0.0, editor);
    return slider;
}

void markAsThreshold (juce::Slider& slider)
{
    // These are only marks stored on the slider; nothing is redrawn or rebuilt here.
    slider.getProperties().set ("threshold", true);
    slider.getProperties().set ("imageTag", "image");
}

std::unique_ptr<PeakMeterComponent> makeLevelMeter (LevelMeterSource& source, const juce::String& name,
                                                    juce::Component& editor)
{
    // The meter is handed the address of source, not a copy of it.
    auto meter = std::make_unique<PeakMeterComponent> (&source);
    meter->setName (name);
    editor.addAndMakeVisible (*meter);
    return meter;
}
} // namespace pyx::fx
