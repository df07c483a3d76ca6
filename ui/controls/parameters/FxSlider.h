#pragma once

#include "ui/controls/parameters/ParamSlider.h"

// The effect editors' slider: bound to a slot's Ctrl parameter, it shows and
// reads its value through a second parameter of the effect module, whose text
// conversion names the setting.
class FxSlider : public ParamSlider
{
public:
    FxSlider (PluginParameter* parameter, PluginParameter* textParameter, juce::Slider::SliderStyle style,
              juce::Slider::TextEntryBoxPosition textBoxPosition, juce::UndoManager* undoManager);

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

private:
    PluginParameter* const textParameter;
};
