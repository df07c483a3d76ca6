#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/FloatParameter.h"
#include "effects/modules/common/ControlledModule.h"
#include "engine/filters/DisperserAPFilter.h"

// The "Swirlane" effect: each channel passes a long cascade of first-order
// all-passes with feedback around it, which smears the signal's phase.
// Controls: 1 the left cascade's pole count (20 .. 80; the right keeps 40),
// 2 corner frequency (20 Hz .. 20 kHz), 3 feedback (resonance 0.25 .. 40),
// the last two gliding over 10 ms per sample. Built by the effect factory;
// prepared and run by the slot on the audio thread.
class DisperserFxModule : public ControlledModule
{
public:
    explicit DisperserFxModule (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    // The left cascade's poles for a normalised Ctrl1.
    static int polesFor (float normalised) noexcept;

    FloatParameter* order = nullptr;
    FloatParameter* frequency = nullptr;
    FloatParameter* resonance = nullptr;

    const juce::NormalisableRange<float> frequencyRange { 20.0f, 20000.0f, 0.0f, 0.3f };
    const juce::NormalisableRange<float> resonanceRange { 0.25f, 40.0f };

    DisperserAPFilter left, right;

private:
    // Fills values with the control's glide plus its modulation, through range.
    void processControl (int number, BlockRamp& ramp, const juce::NormalisableRange<float>& range, float* values, int numSamples) noexcept;

    BlockRamp frequencyRamp, resonanceRamp;
    juce::AudioBuffer<float> frequencies { 1, 0 }, resonances { 1, 0 };
};
