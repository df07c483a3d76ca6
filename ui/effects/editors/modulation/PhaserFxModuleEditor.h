#pragma once

#include "effects/modules/modulation/PhaserFxModule.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/editors/FxModuleEditor.h"

// The phaser's editor: knobs for the stages, centre frequency, feedback, LFO
// rate, LFO amount, tempo division and stereo phase, and the sync switch on
// Ctrl7. While synced the division knob takes the free rate knob's place.
class PhaserFxModuleEditor : public FxModuleEditor
{
public:
    explicit PhaserFxModuleEditor (PhaserFxModule& module);

private:
    void refreshFromControls() override;

    FxSlider* rateKnob = nullptr;
    FxSlider* divisionKnob = nullptr;
    std::unique_ptr<ParamButton> syncButton;
};
