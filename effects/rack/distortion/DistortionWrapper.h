#pragma once

#include "core/parameters/FloatParameter.h"
#include "effects/rack/EffectGainStage.h"
#include "effects/rack/EffectModule.h"
#include "effects/rack/distortion/CabinetConvolution.h"
#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/SimpleVuMeter2.h"

#include <array>
#include <memory>

// The module of the distortion effect types: one distortion kind, fixed for
// its life, on the slot's stereo signal inside the slot's input gain, dry/wet
// mix and output gain (which take -61 dB as silence and fade in from silence
// after every prepare), and an optional cabinet impulse after the kind.
//
// Ctrl 1 is the drive (0 .. 40 dB), Ctrl 2 the feedback, Ctrl 3 the feedback
// frequency, Ctrl 4 .. 6 the kind's three controls; Ctrl 7 above 0.5 puts the
// cabinet in; Ctrl 8 does nothing. While any of Ctrl 1 .. 6 is modulated the
// kind gets its inputs sample by sample. The module keeps no state of its own
// beyond the slot's parameters. Built by the effect factory, owned by the slot.
class DistortionWrapper : public EffectModule
{
public:
    DistortionWrapper (FxModule::ParameterBlock& slotParameters, int kindToUse);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    int getKind() const noexcept { return kind; }
    Distortion& getAlgorithm() noexcept { return *algorithm; }
    SimpleVuMeter2& getMeter() noexcept { return meter; }

    // The drive gain at a normalised Ctrl 1: 10^(dB / 20) of 0 .. 40 dB.
    float driveGain (float normalised) const noexcept;

protected:
    // The cabinet keeps its convolution history through a prepare at the
    // same rate and block size; this clears it.
    void clearSignalState() noexcept override;

private:
    void processAlgorithm (juce::AudioBuffer<float>& wet) noexcept;
    void processCabinet (juce::AudioBuffer<float>& wet) noexcept;

    const int kind;
    FloatParameter* multiDrive = nullptr;
    std::unique_ptr<Distortion> algorithm;
    EffectGainStage gainStage { parameters };
    SimpleVuMeter2 meter;
    CabinetConvolution cabinet;
};
