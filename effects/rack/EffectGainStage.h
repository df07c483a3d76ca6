#pragma once

#include "core/dsp/BlockRamp.h"
#include "effects/rack/FxModule.h"

// The gain stage a module runs around its effect unless it has its own: the
// slot's Input Gain before the effect, the Dry/Wet mix of the effect's output
// with its input, and Output Gain after. Each glides (over a tenth of a
// second unless the module asks otherwise) and may be modulated. A module
// owns one, prepares it in its own prepareToPlay and, on the audio thread:
//
//     auto& wet = gainStage.processInput (buffer); // the gained input, copied
//     // ... the effect processes wet in place ...
//     gainStage.processOutput (buffer);            // the mix, then the output gain
class EffectGainStage
{
public:
    // How the three gains move towards a new setting.
    enum class Glide
    {
        tenthOfASecond,            // each prepare jumps to the present values
        hundredthOfASecond,        // the same over 10 ms
        tenthOfASecondFromSilence, // the first prepare fades in from silence, later ones jump
        over256SamplesFromSilence, // the same over 256 samples at every rate
        fadeInOver256Samples       // from silence at construction; prepare keeps the ramps
    };

    explicit EffectGainStage (const FxModule::ParameterBlock& slotParameters, Glide glideToUse = Glide::tenthOfASecond);

    // Sizes the buffers; unless the glide is the 256-sample fade-in from
    // construction every ramp also takes its length and jumps to its
    // parameter's present value, or, on the first prepare of a glide from
    // silence, heads for it from 0.
    void prepareToPlay (double sampleRate, int blockSize);

    // Every ramp restarts from silence towards its parameter's present value,
    // over the ramp length that prepareToPlay set.
    void fadeInFromSilence() noexcept;

    // Input Gain glides over this many samples from the next prepare on,
    // instead of the length the glide gives the other two.
    void setInputGlide (int samples) noexcept { inputGlideSamples = samples; }

    // A gain at or below this many dB is silence (-100 unless set).
    void setSilenceFloor (float decibels) noexcept { silenceFloor = decibels; }

    // Applies Input Gain to channels 0 and 1 and returns their copy.
    juce::AudioBuffer<float>& processInput (juce::AudioBuffer<float>& buffer) noexcept;

    // Mixes the copy into the buffer by Dry/Wet, then applies Output Gain.
    void processOutput (juce::AudioBuffer<float>& buffer) noexcept;

    // A slot gain in dB as a factor: 0 at floor dB (-100 unless given) and below.
    static float gainOf (float decibels, float floor = -100.0f) noexcept;

private:
    // How many samples the glide takes at the rate.
    int rampLengthAt (double sampleRate) const noexcept;

    // Renders the ramp plus the parameter's modulation into the gain buffer;
    // false when both are constant over the block (the ramp's target holds).
    bool renderRamp (BlockRamp& ramp, const FloatParameterMod& parameter, int numSamples) noexcept;
    void applyGain (BlockRamp& ramp, const FloatParameterMod& parameter, juce::AudioBuffer<float>& buffer) noexcept;
    float realGain (const FloatParameterMod& parameter) const noexcept;

    const FxModule::ParameterBlock& parameters;
    const Glide glide;
    bool prepared = false;
    int inputGlideSamples = 0; // 0: the glide's own length
    float silenceFloor = -100.0f;
    BlockRamp inputGain, mix, outputGain;
    juce::AudioBuffer<float> gains { 1, 0 }, wet { 2, 0 };
};
