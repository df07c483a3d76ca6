/*
 * Builds the ensemble's knobs from a table whose rows are not in Ctrl order: the rate comes first
 * but sits on Ctrl3, and the minimum delay comes third on Ctrl1.
 */
#include "ui/effects/editors/modulation/EnsembleFxModuleEditor.h"

EnsembleFxModuleEditor::EnsembleFxModuleEditor (EnsembleFxModule& ensemble) : FxModuleEditor (ensemble)
{
    for (const auto& knob : { Knob { "sliderRate", 3, "Ensemble_rate" },
                              Knob { "sliderDepth", 2, "Ensemble_depth" },
                              Knob { "sliderMinDelay", 1, "Ensemble_min_delay" },
                              Knob { "sliderFeedback", 4, "Ensemble_feedback" },
                              Knob { "sliderVariations1", 5, "Ensemble_variations_1" },
                              Knob { "sliderVariations2", 6, "Ensemble_variations_2" } })
        addKnob (knob);
}
