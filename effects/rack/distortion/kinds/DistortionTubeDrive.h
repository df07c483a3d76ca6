#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Triode warmer": one triode gain stage with a self-biasing cathode (an RC
// integrated by the midpoint method), grid conduction and three tube types
// ("Tube": 12AU7, 12AT7, 12AX7), followed by a 30 Hz high-pass and the tone
// filter. A reset puts the stage at its type's operating point.
class DistortionTubeDrive : public Distortion
{
public:
    DistortionTubeDrive();

    juce::String getName() const override { return "Triode warmer"; }
    juce::String getCategory() const override { return "Analog Modeling"; }
    juce::String getShortId() const override { return "TRIODE"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    int getTubeType() const noexcept { return tubeType; }
    float getMakeupGain() const noexcept { return makeupGain; }
    float getCathodeVoltage (size_t channel) const noexcept { return cathodeVoltage[channel]; }

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    int tubeType = 2;
    float period = 1.0f / 44100.0f;
    float cathodeResistance = 0.001f, cathodeCapacitance = 0.0f;
    float makeupGain = 1.0f;
    std::array<float, 2> cathodeVoltage {}, plateCurrent {}, gridCurrent {};
    DistortionOnePole inputHighPass, outputHighPass, tone;
};
