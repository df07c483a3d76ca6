#pragma once

#include "core/dsp/LevelMeterSource.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "effects/modules/frame/EffectsWrapper.h"
#include "effects/rack/algorithms/EffectCompressorGSSL.h"

#include <array>

// The "Comp" effect: the bus compressor on the slot's signal, between the
// slot's input gain and its dry/wet mix and output gain. Ctrl 1 sets the
// threshold, Ctrl 2 the automatic release, Ctrl 3 the make-up, Ctrl 4 the
// ratio, Ctrl 5 the release and Ctrl 6 the attack; the compressor's side-chain
// high-pass, dry signal, warmth and auto-pump keep their neutral settings.
// Two meters measure the input after the input gain. Built by the effect
// factory, owned by its slot; processBlock runs on the audio thread under the
// slot's lock.
class CompFxModule : public EffectsWrapper
{
public:
    explicit CompFxModule (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;

    EffectCompressorGSSL compressor;
    std::array<LevelMeterSource, 2> inputMeters; // left and right, after the input gain

    FloatParameter* const threshold;
    BoolParameter* const autoRelease;
    FloatParameter* const makeup;
    FloatParameter* const ratio;
    FloatParameter* const release;
    FloatParameter* const attack;

protected:
    void pushParameters() override;
    void pushParametersAtSample (int sampleIndex) override;
    void processGainedInput (const juce::AudioBuffer<float>& gainedInput) noexcept override;
};
