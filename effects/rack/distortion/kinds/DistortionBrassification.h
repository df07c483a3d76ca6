#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Brassification": the tone-filtered, driven signal passes a short delay
// (1 .. 1023 samples) whose length follows the instantaneous level, so that
// loud positive phases lag and the waveform bends in time. "Amount" scales
// the swing, "Shape" keeps it short for all but the loudest phases.
class DistortionBrassification : public Distortion
{
public:
    static constexpr int ringLength = 1024;
    static constexpr int ringMask = ringLength - 1;

    DistortionBrassification();

    juce::String getName() const override { return "Brassification"; }
    juce::String getCategory() const override { return "Miscanellous"; }
    juce::String getShortId() const override { return "BRASS"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    DistortionOnePole tone;
    std::array<std::array<float, ringLength>, 2> rings {};
    int writePosition = 0;
};
