/*
 * Hands the plate's knob table to the shared base; "decay" is both the Ctrl1 knob's parameter and
 * the one that turns Ctrl1 into seconds, so the two must change together.
 */
#include "ui/effects/editors/reverb/TallowmereReverbAudioProcessorEditor.h"

TallowmereReverbAudioProcessorEditor::TallowmereReverbAudioProcessorEditor (TallowmereReverbAudioProcessor& plate)
    : DecayReadoutEditor (plate,
                          { { "sizeSlider", 2, "size" },
                            { "earlyLevelSlider", 3, "input_diff" },
                            { "modAmountSlider", 4, "mod_rate" },
                            { "highPassSlider", 5, "high_damping" },
                            { "lowPassSlider", 6, "low_damping" },
                            { "decaySlider", 1, "decay" } },
                          "decay")
{
}
