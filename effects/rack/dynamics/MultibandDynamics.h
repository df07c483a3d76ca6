#pragma once

#include "core/dsp/LevelMeterSource.h"
#include "core/parameters/FloatParameter.h"
#include "effects/rack/EffectModule.h"
#include "effects/rack/dynamics/BandCompressor.h"
#include "effects/rack/dynamics/CrossoverFilter.h"
#include "effects/rack/dynamics/DryDelayLine.h"
#include "effects/rack/dynamics/LookAheadLimiter.h"

#include <array>

// The "Multi Lim." and "Multi Comp." effects: the slot's signal split into
// three bands at 200 Hz and 4 kHz (Linkwitz-Riley crossovers whose bands sum
// to an all-pass of the input), one limiter or compressor and one gain per
// band, the bands summed and mixed with the dry signal. Ctrl 1-3 are the band
// gains, Ctrl 4-6 the band thresholds, Ctrl 7 the ratio and Ctrl 8 the rate
// (attack and release). Built by the effect factory, owned by its slot;
// processBlock runs on the audio thread under the slot's lock.
class MultibandDynamics : public EffectModule
{
public:
    enum Mode
    {
        compressorMode = 0,
        limiterMode = 1
    };

    static constexpr int numBands = 3;

    MultibandDynamics (FxModule::ParameterBlock& slotParameters, int modeToUse);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    const int mode;

    std::array<FloatParameter*, numBands> bandGains {}, bandThresholds {};
    FloatParameter* ratio = nullptr;
    FloatParameter* rate = nullptr;

    // One list is filled, by the mode.
    juce::OwnedArray<LookAheadLimiter> limiters;
    juce::OwnedArray<BandCompressor> compressors;

    std::array<LevelMeterSource, numBands> bandInputMeters, bandOutputMeters;

private:
    void clearSignalState() noexcept override;
    void processSettings() noexcept;
    void processSplit (const juce::AudioBuffer<float>& buffer) noexcept;
    void processBandMeters (std::array<LevelMeterSource, numBands>& meters, int numSamples) noexcept;
    void processBand (int band, int numSamples) noexcept;
    void processMix (juce::AudioBuffer<float>& buffer) noexcept;
    void ensureBandBuffers (int numSamples);

    std::array<CrossoverFilter, 6> crossovers; // per channel: the 4 kHz split, the 200 Hz split, the 200 Hz all-pass
    std::array<DryDelayLine, 2> dryDelays;
    juce::AudioBuffer<float> leftBands { numBands, 0 }, rightBands { numBands, 0 }, bandSum { 2, 0 };
    double sampleRate = 44100.0;
};
