#pragma once

#include "effects/modules/spatial/Pyxv2dimensionExpanderAudioProcessor.h"
#include "ui/effects/editors/FxModuleEditor.h"

// The dimension expander's editor: knobs for the LFO rate, the sweep depth
// and the delay length (Ctrl2, Ctrl1, Ctrl3).
class Pyxv2dimensionExpanderAudioProcessorEditor : public FxModuleEditor
{
public:
    explicit Pyxv2dimensionExpanderAudioProcessorEditor (Pyxv2dimensionExpanderAudioProcessor& module);
};
