#pragma once

#include "effects/modules/frame/EffectsWrapper.h"
#include "effects/rack/EffectTypes.h"
#include "support/RackTestRig.h"

namespace pyx::test
{
// One modulation module, built by the factory in a slot of a prepared rack.
struct ModulationModuleRig
{
    explicit ModulationModuleRig (int type, bool send = false, double sampleRate = RackRig::sampleRate)
        : slot (send ? *rig.rack.sends[0] : *rig.rack.inserts[0])
    {
        rig.rack.prepareToPlay (sampleRate, RackRig::blockSize);
        slot.setEffectType (type);
        slot.getParameters().active->setValueNotifyingHost (1.0f);
        module = dynamic_cast<EffectsWrapper*> (slot.getModule());
    }

    // One block of the input through the module.
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        module->processBlock (buffer, midi);
    }

    double row (int index) const { return (double) module->getAlgorithm().getParameterValue (index); }

    void setControl (int number, float normalised) { module->control (number).setValueNotifyingHost (normalised); }

    RackRig rig;
    FxModule& slot;
    FxModule::ParameterBlock& block = slot.getParameters();
    EffectsWrapper* module = nullptr;
};
} // namespace pyx::test
