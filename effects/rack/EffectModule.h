#pragma once

#include "core/plugin/PluginProcessor.h"
#include "effects/rack/FxModule.h"

// The base of every effect module a rack slot hosts. A module reads its gains,
// mix and controls from the slot's parameter block, which it keeps without
// owning; parameters it creates itself are registered with the module, never
// with the host. The slot prepares it before its first block and runs it in
// place on a stereo buffer while the slot is active. Built by the effect
// factory, owned by the slot.
class EffectModule : public PluginProcessor
{
public:
    explicit EffectModule (FxModule::ParameterBlock& slotParameters) : parameters (slotParameters) {}

    double getTailLengthSeconds() const override { return 0.0; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    bool isBetaVersion() const override { return false; }
    int getBetaNumber() const override { return 0; }

    // A module's own keys in the rack's state; none unless it overrides them.
    void writeExtraState (juce::XmlElement&) override {}
    void readExtraState (const juce::XmlElement&) override {}

protected:
    FxModule::ParameterBlock& parameters;
};
