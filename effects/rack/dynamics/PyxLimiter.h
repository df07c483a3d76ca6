#pragma once

#include "core/dsp/LevelMeterSource.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "effects/rack/EffectGainStage.h"
#include "effects/rack/EffectModule.h"
#include "effects/rack/dynamics/DryDelayLine.h"
#include "effects/rack/dynamics/LookAheadLimiter.h"

#include <array>

// The "Limiter" effect: one LookAheadLimiter on the slot's signal, between
// the slot's input gain and its dry/wet mix and output gain, which fade in
// from silence over 256 samples when the module is new. Ctrl 1 sets the
// threshold, Ctrl 2 the release, Ctrl 4 the soft clip; Ctrl 3 is the
// look-ahead control, which the module keeps at 0 ms (no latency). Two meters
// measure the input after the input gain. Built by the effect factory, owned
// by its slot; processBlock runs on the audio thread under the slot's lock.
class PyxLimiter : public EffectModule
{
public:
    explicit PyxLimiter (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    LookAheadLimiter limiter;
    std::array<LevelMeterSource, 2> inputMeters; // left and right, after the input gain

    FloatParameter* const threshold;
    FloatParameter* const release;
    FloatParameter* const lookAhead;
    BoolParameter* const softClip;

private:
    void clearSignalState() noexcept override;
    // The limiter's settings from Ctrl 1 and 2 (with their modulation at
    // sample index); the look-ahead stays at 0 ms.
    void processSettings (int index) noexcept;
    void processMeters (const float* left, const float* right, int numSamples) noexcept;

    EffectGainStage gainStage { parameters, EffectGainStage::Glide::fadeInOver256Samples };
    std::array<DryDelayLine, 2> dryDelays;
};
