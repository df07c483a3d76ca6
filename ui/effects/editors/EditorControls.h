#pragma once

#include "core/dsp/LevelMeterSource.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/parameters/FxSlider.h"

#include <memory>

// How the module editors build their controls, so every editor's sliders
// behave alike: bound to a slot's Ctrl parameter without an undo history, no
// text box, the value bubble shown while dragging inside the editor.
namespace pyx::fx
{
// The size an editor starts at, the slot panel's at scale 1; the panel then
// sizes it to itself.
inline constexpr int editorWidth = 326, editorHeight = 268;

// A slider on control showing the value texts (with their unit) of the
// module's own parameter texts; interval 0 is continuous. Named and added
// visible to editor.
std::unique_ptr<FxSlider> makeFxSlider (PluginParameter* control, PluginParameter* texts,
                                        juce::Slider::SliderStyle style, const juce::String& name,
                                        juce::Component& editor, double interval = 0.0);

// A slider on control showing the control's own value texts, made as
// makeFxSlider makes its sliders.
std::unique_ptr<ParamSlider> makeControlSlider (PluginParameter* control, juce::Slider::SliderStyle style,
                                                const juce::String& name, juce::Component& editor);

// Marks a vertical slider as a threshold: the look-and-feel draws it as two
// markers beside the level meters it lies over, and a skin gives it an image
// through its layout entry's "image" attribute only.
void markAsThreshold (juce::Slider& slider);

// A peak meter on a module's level record, named and added visible to editor.
std::unique_ptr<PeakMeterComponent> makeLevelMeter (LevelMeterSource& source, const juce::String& name,
                                                    juce::Component& editor);
} // namespace pyx::fx
