/*
 * Builds the disperser's knobs from a table that gives each a child name, a Ctrl number and a
 * parameter ID.
 */
#include "ui/effects/editors/spatial/DisperserFxModuleEditor.h"

DisperserFxModuleEditor::DisperserFxModuleEditor (DisperserFxModule& disperser) : FxModuleEditor (disperser)
{
    for (const auto& knob : { Knob { "sliderNumPoles", 1, "Disperser_order" },
                              Knob { "sliderFrequency", 2, "Disperser_freq" },
                              Knob { "sliderResonance", 3, "Disperser_res" } })
        addKnob (knob);
}
