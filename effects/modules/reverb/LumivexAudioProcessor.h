#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/FloatParameter.h"
#include "effects/modules/common/ControlledModule.h"
#include "effects/modules/dsp/AllPassFilter.h"
#include "effects/rack/distortion/kinds/DistortionDiodeClipper.h"

#include <array>

// The "Lumivex" effect: a short diffusion reverb of six all-passes per
// channel whose lengths follow the size and whose gains follow the
// diffusion, with a width control that mixes the two chains and, while the
// drive is above 0, a diode clipper on the wet signal whose tone control
// runs from a low-pass (below 50 %) to a high-pass (above). Controls:
// 1 size, 2 diffusion, 3 drive, 4 tone, 5 width, each gliding over 100 ms.
// Built by the effect factory; prepared and run by the slot on the audio
// thread.
class LumivexAudioProcessor : public ControlledModule
{
public:
    explicit LumivexAudioProcessor (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    // Sets the twelve delays from a real size, and the gains from a real
    // diffusion; each only when its value changed, unless forced.
    void updateSizeDelays (float size, bool force) noexcept;
    void updateDiffusionGains (float diffusion, bool force) noexcept;

    static constexpr int stagesPerChannel = 6;

    FloatParameter* size = nullptr;
    FloatParameter* diffusion = nullptr;
    FloatParameter* drive = nullptr;
    FloatParameter* tone = nullptr;
    FloatParameter* width = nullptr;

    std::array<std::array<AllPassFilter, stagesPerChannel>, 2> stages;
    DistortionDiodeClipper clipper;

private:
    void clearSignalState() noexcept override;
    // Drives one wet sample pair through the clipper.
    void processDrive (float& left, float& right, int sampleIndex, bool driveModulated, bool toneModulated) noexcept;

    double sampleRate = 0.0;
    float lastSize = 1.0f, lastDiffusion = 0.0f;
    float lastDriveGain = -1.0f, lastTone = -1.0f;
    BlockRamp sizeRamp, diffusionRamp, driveRamp, toneRamp, widthRamp;
};
