#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Ring Modulator": the signal times an internal sine carrier through a ring
// of four diodes with a quadratic knee ("Diode" widens it), then the tone
// filter. "Rate" sets the carrier from about 0.12 Hz to 8170 Hz.
class DistortionRingModulatorAnalog : public Distortion
{
public:
    DistortionRingModulatorAnalog();

    juce::String getName() const override { return "Ring Modulator"; }
    juce::String getCategory() const override { return "Static Waveshaping"; }
    juce::String getShortId() const override { return "RMODA"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    static float carrierFrequency (float rate) noexcept;

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    float carrierAmplitude = 0.0f;
    float frequency = 20.0f;
    float phase = 0.0f;
    DistortionOnePole tone;
};
