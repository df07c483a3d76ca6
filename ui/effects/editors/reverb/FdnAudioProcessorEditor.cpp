/*
 * Hands the hall's knob table to the shared base; "fdn_rt60" appears twice because the Ctrl1 knob
 * and the label's conversion to seconds have to use the same parameter.
 */
#include "ui/effects/editors/reverb/FdnAudioProcessorEditor.h"

FdnAudioProcessorEditor::FdnAudioProcessorEditor (FdnAudioProcessor& hall)
    : DecayReadoutEditor (hall,
                          { { "sizeSlider", 2, "fdn_early_size" },
                            { "earlyLateSlider", 3, "fdn_early_late" },
                            { "modAmountSlider", 4, "fdn_lfo_amount" },
                            { "highPassSlider", 5, "fdn_low_shelf_cutoff" },
                            { "lowPassSlider", 6, "fdn_high_shelf_cutoff" },
                            { "decaySlider", 1, "fdn_rt60" } },
                          "fdn_rt60")
{
}
