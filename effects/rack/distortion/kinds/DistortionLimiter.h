#pragma once

#include "core/dsp/AttackReleaseFollower.h"
#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Limiter": a peak limiter inside the distortion frame, with a filtered side
// chain ("SideTone") and no look-ahead delay ("Lookahead" sets the attack).
// The drive raises the signal and lowers the threshold to its inverse; the
// output never leaves -1..1.
class DistortionLimiter : public Distortion
{
public:
    DistortionLimiter();

    juce::String getName() const override { return "Limiter"; }
    juce::String getCategory() const override { return "Miscanellous"; }
    juce::String getShortId() const override { return "LIMT"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;
    juce::String getDriveText (float value) const override;

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    AttackReleaseFollower peak, envelope;
    float threshold = 1.0f, inverseThreshold = 1.0f;
    float inputGain = 1.0f, feedbackGain = 1.0f;
    float smootherB0 = 0.0f, smootherB1 = 0.0f, smootherA1 = 0.0f, smootherState = 0.0f;
    DistortionOnePole sideChain;
};
