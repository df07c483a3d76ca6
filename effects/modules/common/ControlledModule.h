#pragma once

#include "core/parameters/FloatParameterMod.h"
#include "effects/rack/EffectGainStage.h"
#include "effects/rack/EffectModule.h"

#include <vector>

// The base of the modules that run their own signal processing on the slot's
// controls (reverbs, delays, spatial and convolution effects): the slot's gain
// stage around the effect, the module's own parameters as descriptors of the
// controls it uses, and the reading of those controls with their modulation.
class ControlledModule : public EffectModule
{
public:
    explicit ControlledModule (FxModule::ParameterBlock& slotParameters,
                               EffectGainStage::Glide glide = EffectGainStage::Glide::tenthOfASecond)
        : EffectModule (slotParameters), gainStage (parameters, glide)
    {
    }

    // The slot's Ctrl parameter of number 1 .. 8.
    FloatParameterMod& control (int number) const noexcept { return *parameters.ctrl[(size_t) number - 1]; }

protected:
    // How a used control takes its own parameter's default as its value.
    enum class Start
    {
        aloud,       // the host and the control's listeners are told
        toListeners, // the control's listeners are told, the host is not
        silently,    // stored without a word to anyone
        keepsValue   // only the default changes; the value stays as the last effect left it
    };

    // One control as the module uses it: Ctrl number, own parameter, label,
    // how it starts.
    struct Control
    {
        int number;
        PluginParameter* own;
        juce::String label;
        Start start = Start::aloud;
    };

    // Registers one of the module's own parameters with the module.
    template <typename Parameter>
    Parameter* addOwnParameter (Parameter* parameter)
    {
        addParameter (parameter);
        return parameter;
    }

    // Gives each used control, in the order given, its own parameter's
    // default, then each its value as its start says, and names all eight in
    // the modulation menus ("-" for the unused ones).
    void setUpControls (const std::vector<Control>& used);

    // Sets the slot's Dry/Wet and its default to the module's starting mix.
    void startMixAt (float normalisedDryWet);

    // True when control `number` carries modulation over this block.
    bool holdsModulation (int number, int numSamples) const noexcept;

    // Control `number` at a sample: its normalised value plus its modulation
    // there, limited to 0 .. 1.
    float normalisedAt (int number, int sampleIndex) const noexcept;

    // The real value of a control through its own parameter.
    float realValueOf (int number, const PluginParameter& own) const noexcept
    {
        return own.normalisedToReal (control (number).getValue());
    }

    EffectGainStage gainStage;
};
