#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"
#include "effects/modules/common/ControlledModule.h"
#include "effects/modules/delay/SmoothedDelayLine.h"
#include "effects/modules/dsp/GuardedBiquad.h"

#include <array>

// The three echo types: "Delay" (each side echoes itself), "Ping-Pong" (the
// mono sum enters the left line and the echoes cross sides) and "Dual Delay"
// (two times, with the feedback scaled to lose the same per second on both
// sides).
enum class DelayProcessorType
{
    delay = 0,
    pingPong = 1,
    dualDelay = 2,
};

// A stereo tempo-syncable echo: two smoothed delay lines, a high-pass and a
// low-pass inside each feedback loop, a time offset between the sides and a
// spread that cross-mixes the echoes. Controls: 1 time in ms (Dual Delay:
// left time), 2 division (Dual Delay: right time), 3 sync, 4 feedback,
// 5 offset, 6 high-pass, 7 low-pass, 8 spread. Without a play head synced
// times follow 120 bpm. Built by the effect factory; prepared and run by the
// slot on the audio thread.
template <DelayProcessorType type>
class Pyxv2delayAudioProcessor : public ControlledModule
{
public:
    explicit Pyxv2delayAudioProcessor (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    // A side's time in ms before the offset at a tempo: Ctrl 1 (Dual Delay:
    // Ctrl 1 left, Ctrl 2 right) as ms or as a division of that tempo.
    float timeOfSide (int side, double bpm) const noexcept;

    // The feedback of a side whose time (before the offset) is timeMs.
    float feedbackOfSide (float timeMs) const noexcept;

    FloatParameter* delayTime = nullptr;
    IntParameter* subDivision = nullptr;
    BoolParameter* syncOn = nullptr;
    FloatParameter* feedback = nullptr;
    FloatParameter* offset = nullptr;
    FloatParameter* highPass = nullptr;
    FloatParameter* lowPass = nullptr;
    FloatParameter* spread = nullptr;

    static constexpr std::array<int, 8> sixteenths { 1, 2, 3, 4, 5, 6, 8, 16 };

private:
    void clearSignalState() noexcept override;
    using Design = GuardedBiquad::Coefficients (*) (double hertz, double sampleRate);

    // Recomputes the cutoffs that glide or are modulated at this sample.
    void processFilters (bool highPassModulated, bool lowPassModulated, int sampleIndex) noexcept;
    void processCutoff (BlockRamp& ramp, const FloatParameterMod* modulation, Design design,
                        std::array<GuardedBiquad, 2>& filters, int sampleIndex) noexcept;

    double sampleRate = 44100.0;
    std::array<SmoothedDelayLine, 2> lines;
    std::array<GuardedBiquad, 2> highPasses, lowPasses;
    std::array<BlockRamp, 2> delayRamps, feedbackRamps;
    BlockRamp highPassRamp { 0, 20.0f }, lowPassRamp { 0, 20000.0f }, spreadRamp { 0, 1.0f };
};

extern template class Pyxv2delayAudioProcessor<DelayProcessorType::delay>;
extern template class Pyxv2delayAudioProcessor<DelayProcessorType::pingPong>;
extern template class Pyxv2delayAudioProcessor<DelayProcessorType::dualDelay>;
