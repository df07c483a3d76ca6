/*
 * Builds the phaser's knobs and sync switch, and lets Ctrl7 decide which of the rate and division
 * knobs is visible.
 */
#include "ui/effects/editors/modulation/PhaserFxModuleEditor.h"

#include "ui/panels/PanelControls.h"

PhaserFxModuleEditor::PhaserFxModuleEditor (PhaserFxModule& phaser) : FxModuleEditor (phaser)
{
    addKnob ({ "sliderPoles", 5, "Phaser_order" });
    addKnob ({ "sliderFreq", 1, "Phaser_freq" });
    addKnob ({ "sliderFeedback", 6, "Phaser_fb" });
    rateKnob = &addKnob ({ "sliderRate", 2, "Phaser_lfo_rate" });
    addKnob ({ "sliderAmount", 3, "Phaser_lfo_amount" });
    divisionKnob = &addKnob ({ "sliderSync", 8, "Chorus_sync_value" });
    syncButton = pyx::panels::makeSwitch ("buttonSync", &control (7), nullptr, *this);
    addKnob ({ "sliderPhase", 4, "Phaser_phase" });

    // Both knob pointers must be set by now, since refreshFromControls uses them unchecked; the
    // direct call sets the first state.
    follow (control (7));
    refreshFromControls();
}

void PhaserFxModuleEditor::refreshFromControls()
{
    // Exactly 0.5 still counts as free running and shows the rate knob.
    const auto synced = control (7).getValue() > 0.5f;
    divisionKnob->setVisible (synced);
    rateKnob->setVisible (! synced);
}
