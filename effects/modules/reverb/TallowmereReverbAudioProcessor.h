#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/FloatParameter.h"
#include "effects/modules/common/ControlledModule.h"
#include "effects/modules/dsp/AllPassFilter.h"
#include "effects/modules/dsp/FdnDelayLine.h"
#include "effects/modules/dsp/GuardedBiquad.h"
#include "effects/modules/dsp/NestedAllPassFilter.h"
#include "effects/modules/dsp/SineTableLfo.h"

#include <array>

// The "Plate" effect: six input all-pass diffusers per channel into a
// figure-eight tank of two halves (damping shelves, all-passes, delays, a
// nested and a modulated triple-nested all-pass), each half fed with the
// other's output times the decay gain; the wet signal is a mix of ten taps.
//
// Controls: 1 decay, 2 size, 3 input diffusion, 4 modulation depth, 5 high
// and 6 low damping. Built by the effect factory; prepared and run by the
// slot on the audio thread.
class TallowmereReverbAudioProcessor : public ControlledModule
{
public:
    explicit TallowmereReverbAudioProcessor (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    static constexpr int numDiffusers = 6;

    // One half of the tank.
    struct Half
    {
        GuardedBiquad lowShelf, highShelf;
        AllPassFilter allPassA, allPassB;
        FdnDelayLine d1, d2, d3, d4;
        NestedAllPassFilter n2;
        TripleNestedAllPassFilter n3;
        float lastOutput = 0.0f;
    };

    // The decay gain around the tank for a decay in seconds and a size; kept
    // below 1 so that no setting makes the tank grow.
    static float loopGain (float decaySeconds, float size) noexcept;

    // Applies a normalised size to the diffuser and tank lengths.
    void applySize (float normalisedSize) noexcept;

    FloatParameter* decay = nullptr;
    FloatParameter* size = nullptr;
    FloatParameter* inputDiffusion = nullptr;
    FloatParameter* modulationDepth = nullptr;
    FloatParameter* highDamping = nullptr;
    FloatParameter* lowDamping = nullptr;

    std::array<std::array<AllPassFilter, numDiffusers>, 2> diffusers;
    std::array<Half, 2> halves;
    std::array<int, 10> tapDistances {};

private:
    void processDiffusionGains (float normalised) noexcept;
    void processDamping (float highHertz, float lowHertz) noexcept;
    void processTank (float* left, float* right, int numSamples) noexcept;

    // A gliding control's value at a sample: the ramp's next value, plus the
    // control's modulation there when it has any, limited to 0 .. 1.
    float glidedAt (BlockRamp& ramp, int number, bool modulated, int sampleIndex) noexcept;

    // A damping corner in Hz at a sample: the ramp's next value through the
    // corner's range, plus, when the control is modulated, its modulation
    // there read through that range as well (so that a modulation of 0 adds
    // the range's lowest corner, as the decay's adds its shortest decay),
    // kept inside the range.
    float dampingAt (BlockRamp& ramp, int number, const FloatParameter& corner, bool modulated, int sampleIndex) noexcept;

    double sampleRate = 44100.0, rateRatio = 1.0;
    SineTableLfo lfo;
    BlockRamp decayRamp, depthRamp;
    BlockRamp sizeRamp, diffusionRamp, highDampingRamp, lowDampingRamp; // normalised controls
    float lastDiffusion = 0.0f, lastLengthScale = 1.0f;
    float lastHighDamping = -1.0f, lastLowDamping = -1.0f;
};
