/*
 * Builds the expander's knobs from a table in which the first two rows swap their Ctrls: the rate
 * is on Ctrl2 and the depth on Ctrl1.
 */
#include "ui/effects/editors/spatial/Pyxv2dimensionExpanderAudioProcessorEditor.h"

Pyxv2dimensionExpanderAudioProcessorEditor::Pyxv2dimensionExpanderAudioProcessorEditor (
    Pyxv2dimensionExpanderAudioProcessor& expander)
    : FxModuleEditor (expander)
{
    for (const auto& knob : { Knob { "sliderLfoRate", 2, "Expand_lfo_rate" },
                              Knob { "sliderLfoDepth", 1, "Expand_lfo_sweep" },
                              Knob { "sliderDelayLength", 3, "Expand_delay_length" } })
        addKnob (knob);
}
