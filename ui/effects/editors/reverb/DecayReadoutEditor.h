#pragma once

#include "ui/effects/editors/FxModuleEditor.h"

#include <initializer_list>

// What the hall's and the plate's editors share: six knobs and the label
// "decayLabel", which shows the decay time that Ctrl1 sets ("2.05S"). The
// label follows Ctrl1 whatever changes it (its knob, automation, MIDI learn,
// a state load); modulation leaves it alone.
class DecayReadoutEditor : public FxModuleEditor
{
public:
    // knobsToAdd: the six knobs in the order they are made; decayParameter: the
    // ID of the module's own parameter that turns Ctrl1 into seconds.
    DecayReadoutEditor (EffectModule& module, std::initializer_list<Knob> knobsToAdd, const char* decayParameter);

    // Shows Ctrl1's decay time in seconds as the editor writes values ("2.05 s").
    void updateDecayLabel();

    const juce::Label& getDecayLabel() const noexcept { return decayLabel; }

private:
    void refreshFromControls() override { updateDecayLabel(); }

    juce::Label decayLabel;
    const PluginParameter* decay = nullptr;
};
