#pragma once

#include "effects/rack/EffectGainStage.h"
#include "effects/rack/EffectModule.h"
#include "effects/rack/algorithms/Effects.h"

#include <array>
#include <vector>

// An effect module around one effect algorithm: the slot's gain stage (input
// gain, dry/wet, output gain) around the algorithm, and the feeding of the
// algorithm's rows from the slot's Ctrl parameters. The subclass owns the
// algorithm by value and creates its own parameters, which describe what each
// control means (range, skew, unit, default); a row receives the own
// parameter's real value of its control's normalised value.
//
// Rows are set once per block from their controls. In a block where any Ctrl
// is modulated the algorithm runs one sample at a time, and before each
// sample the rows of the modulated controls are set from their modulated
// values.
//
// Built off the audio thread by the effect factory; prepared and run by the
// slot under its lock.
class EffectsWrapper : public EffectModule
{
public:
    EffectsWrapper (FxModule::ParameterBlock& slotParameters, Effects& algorithmToWrap);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    // One of the slot's controls as the module uses it: Ctrl number (1 .. 8),
    // its own parameter, its label in the modulation menus and the algorithm
    // rows it feeds.
    struct Control
    {
        int number;
        PluginParameter* own;
        juce::String label;
        std::vector<int> rows;
    };

    // The wrapped algorithm, for reading its rows.
    const Effects& getAlgorithm() const noexcept { return algorithm; }

    // The slot's Ctrl parameter of number 1 .. 8.
    FloatParameterMod& control (int number) const noexcept { return *parameters.ctrl[(size_t) number - 1]; }

protected:
    // Sets the rows of every control that is not modulated in this block.
    // Called once per block before the algorithm runs.
    virtual void pushParameters();

    // Sets the rows of every control that is modulated in this block from its
    // value at sampleIndex. Called before each one-sample algorithm call.
    virtual void pushParametersAtSample (int sampleIndex);

    // Sees the input after the input gain, before the algorithm (input meters).
    virtual void processGainedInput (const juce::AudioBuffer<float>& gainedInput) noexcept { juce::ignoreUnused (gainedInput); }

    // Gives each used control its own parameter's default and value (the
    // control's listeners hear it, the host does not), names all eight in the
    // modulation menus ("-" for the unused ones) and keeps their rows.
    void setUpControls (std::vector<Control> used);

    bool isModulated (int number) const noexcept { return modulated[(size_t) number - 1]; }

    // The real value of a control through its own parameter; at a sample,
    // with its modulation there added and the sum limited to 0 .. 1.
    float realValueOf (int number, const PluginParameter& own) const noexcept;
    float realValueAt (int number, const PluginParameter& own, int sampleIndex) const noexcept;

    // The host's position for this block: 120 bpm and 4/4 without a play
    // head, and never an unusable tempo.
    const Effects::Position& getPosition() const noexcept { return position; }

    Effects& algorithm;

private:
    void clearSignalState() noexcept override;
    struct Route
    {
        int number;
        const PluginParameter* own;
        int row;
    };

    void processPosition();
    bool processModulationFlags() noexcept;

    EffectGainStage gainStage { parameters };
    std::vector<Route> routes;
    std::array<bool, 8> modulated {};
    Effects::Position position;
};
