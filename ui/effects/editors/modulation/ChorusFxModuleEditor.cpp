/*
 * Builds the chorus's knobs from a table in which each row pairs a child name with a Ctrl number,
 * counted from 1, and a parameter ID; rows are added in Ctrl order.
 */
#include "ui/effects/editors/modulation/ChorusFxModuleEditor.h"

ChorusFxModuleEditor::ChorusFxModuleEditor (ChorusFxModule& chorus) : FxModuleEditor (chorus)
{
    for (const auto& knob : { Knob { "sliderRate", 1, "Chorus_rate" },
                              Knob { "sliderDepth", 2, "Chorus_depth" },
                              Knob { "sliderMinDelay", 3, "Chorus_min_delay" },
                              Knob { "sliderFeedback", 4, "Chorus_feedback" },
                              Knob { "sliderHpVol", 5, "Chorus_hp_vol" },
                              Knob { "sliderHiPass", 6, "Chorus_hp_fc" } })
        addKnob (knob);
}
