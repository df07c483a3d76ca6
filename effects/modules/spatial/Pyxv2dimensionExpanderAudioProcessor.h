#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/FloatParameter.h"
#include "effects/modules/common/ControlledModule.h"
#include "effects/modules/dsp/SineTableLfo.h"

#include <array>
#include <vector>

// The "DimExp" effect: widens the image without touching the mono sum. The
// mono input runs into a 100 ms line; four taps at fixed ratios of a common
// length, their gains swept by four sines a quarter cycle apart, are summed
// into a wet signal added to the left and subtracted from the right.
// Controls: 1 sweep depth, 2 sweep rate, 3 delay length. Built by the effect
// factory; prepared and run by the slot on the audio thread.
class Pyxv2dimensionExpanderAudioProcessor : public ControlledModule
{
public:
    explicit Pyxv2dimensionExpanderAudioProcessor (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    FloatParameter* sweep = nullptr;
    FloatParameter* rate = nullptr;
    FloatParameter* delayLength = nullptr;

    // The four taps as multiples of the delay length.
    static constexpr std::array<float, 4> tapRatios { 1.0f, 1.13f, 1.13f * 1.2f, 1.13f * 1.2f * 1.14f };

private:
    double sampleRate = 44100.0;
    std::vector<float> line;
    int writePosition = 0;
    SineTableLfo lfo;
    BlockRamp rateRamp, delayRamp, sweepRamp;
};
