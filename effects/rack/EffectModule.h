#pragma once

#include "core/plugin/PluginProcessor.h"
#include "effects/rack/FxModule.h"
#include "effects/rack/ModuleEditorFactory.h"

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

    // Reads and writes the block's parameters from now on: the slot's own,
    // once a module built on a staged twin takes over.
    void useParameters (const FxModule::ParameterBlock& block) noexcept { parameters = block; }

    double getTailLengthSeconds() const override { return 0.0; }
    // The module's editor comes from the maker the user interface registered
    // for its class (ModuleEditorFactory.h); without one it has none.
    juce::AudioProcessorEditor* createEditor() override { return pyx::effects::createModuleEditor (*this); }
    bool hasEditor() const override { return pyx::effects::hasModuleEditor (*this); }

    // The parameter block the module reads, as its editor binds to it.
    const FxModule::ParameterBlock& getSlotParameters() const noexcept { return parameters; }

    // Starts the module's signal path afresh: prepared again at its present
    // rate and block size, then rid of the states of past signal that a
    // prepare keeps (clearSignalState), as a new module would start. The slot
    // resets a module whose output was not finite; message thread, under the
    // slot's lock.
    void reset() override
    {
        if (getSampleRate() <= 0.0)
            return;

        prepareToPlay (getSampleRate(), getBlockSize());
        clearSignalState();
    }

    bool isBetaVersion() const override { return false; }
    int getBetaNumber() const override { return 0; }

    // A module's own keys in the rack's state; none unless it overrides them.
    void writeExtraState (juce::XmlElement&) override {}
    void readExtraState (const juce::XmlElement&) override {}

protected:
    // Clears what prepareToPlay leaves of past signal (filter states,
    // envelope followers); a module whose prepare clears everything keeps
    // this empty default.
    virtual void clearSignalState() noexcept {}

    // Registers a parameter of the module's own, never the host's; the module
    // owns it.
    template <typename Parameter>
    Parameter* addOwnParameter (Parameter* parameter)
    {
        addParameter (parameter);
        return parameter;
    }

    // While the module is built: the slot's Dry/Wet starts at a normalised
    // value (the host told) that is also its default.
    void startMixAt (float normalised)
    {
        parameters.dryWet->setValueNotifyingHost (normalised);
        parameters.dryWet->setDefaultValue (normalised);
    }

    FxModule::ParameterBlock parameters; // pointers to the parameters, not owned
};
