#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/FloatParameter.h"
#include "effects/modules/common/ControlledModule.h"
#include "effects/modules/dsp/AllPassFilter.h"
#include "effects/modules/dsp/FdnDelayLine.h"
#include "effects/modules/dsp/GuardedBiquad.h"
#include "effects/modules/dsp/SineTableLfo.h"

#include <array>

// The "Hall" effect: 18 early reflections per channel, ten all-pass diffusers
// per channel, then an eight-line feedback delay network mixed by a Hadamard
// matrix, each line damped by a low and a high shelf and moved by a slowly
// modulated all-pass, and a gentle 2.7 kHz cut on the wet output.
//
// Controls: 1 RT60, 2 size (early and late at once), 3 early/late mix, 4 LFO
// amount, 5 low-shelf and 6 high-shelf corner. Taps, line lengths and shelves
// follow a control only when it moved. Built by the effect factory; prepared
// and run by the slot on the audio thread.
class FdnAudioProcessor : public ControlledModule
{
public:
    explicit FdnAudioProcessor (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    double getTailLengthSeconds() const override;

    static constexpr int numEarlyTaps = 18;
    static constexpr int numDiffusers = 10;
    static constexpr int numLines = 8;

    FloatParameter* rt60 = nullptr;
    FloatParameter* earlySize = nullptr;
    FloatParameter* earlyLateMix = nullptr;
    FloatParameter* lfoAmount = nullptr;
    FloatParameter* lowShelfCutoff = nullptr;
    FloatParameter* highShelfCutoff = nullptr;
    FloatParameter* lateSize = nullptr;

    // The late size and the decay the network runs with now.
    float getLateSize() const noexcept { return lateSizeInUse; }
    const FdnDelayLine& line (int index) const noexcept { return lines[(size_t) index]; }
    const ModulatedAllPassFilter& lineAllPass (int index) const noexcept { return lineAllPasses[(size_t) index]; }

private:
    void clearSignalState() noexcept override;
    void processSize (float normalised) noexcept;
    void processDecay (float normalised) noexcept;
    void processLowShelves (float normalised) noexcept;
    void processHighShelves (float normalised) noexcept;

    using Design = GuardedBiquad::Coefficients (*) (double corner, double sampleRate, double amplitude, double slopeTerm);
    void processShelves (float normalised, float& cache, const FloatParameter& corner, Design design,
                         std::array<GuardedBiquad, numLines>& shelves) noexcept;
    void processEarlyTaps() noexcept;
    void processLateLines() noexcept;
    void processEarlyReflections (const float* const* input, int numSamples) noexcept;
    void processLateNetwork (float* left, float* right, int numSamples) noexcept;

    static constexpr int lineOffsetStretch = 64;
    using LineOffsets = std::array<std::array<float, numLines>, lineOffsetStretch>;
    void processLineOffsets (int start, int n, bool lfoModulated, LineOffsets& offsets) noexcept;

    double sampleRate = 44100.0;
    juce::AudioBuffer<float> earlyBuffer { 2, 0 };

    std::array<int, numEarlyTaps> earlyLeftDistance {}, earlyRightDistance {};
    std::array<float, numEarlyTaps> earlyLeftGain {}, earlyRightGain {};
    juce::AudioBuffer<float> earlyRing { 2, 0 };
    int earlyRingLength = 0;
    int earlyWrite = 0;
    float earlySizeInUse = 1.0f;
    float lateSizeInUse = 1.0f;

    std::array<GuardedBiquad, 2> earlyAllPass, outputPeak;
    std::array<std::array<ModulatedAllPassFilter, numDiffusers>, 2> diffusers;
    std::array<FdnDelayLine, numLines> lines;
    std::array<ModulatedAllPassFilter, numLines> lineAllPasses;
    std::array<GuardedBiquad, numLines> lowShelves, highShelves;
    std::array<SineTableLfo, 4> lfos;

    BlockRamp lfoAmountRamp;
    float cachedDecay = -1.0f, cachedSize = -1.0f, cachedLowShelf = -1.0f, cachedHighShelf = -1.0f;
};
