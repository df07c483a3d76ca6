#pragma once

#include "core/dsp/AttackReleaseFollower.h"
#include "effects/rack/distortion/Distortion.h"

// "Compression": an RMS compressor inside the distortion frame. The drive
// does not amplify: it sets the threshold 40 dB below itself; half of the gain
// lost at the threshold is made up. One gain serves both channels; the
// one-channel processing also feeds the attached meter with it.
class DistortionCompressor : public Distortion
{
public:
    DistortionCompressor();

    juce::String getName() const override { return "Compression"; }
    juce::String getCategory() const override { return "Miscanellous"; }
    juce::String getShortId() const override { return "COMP"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;
    juce::String getDriveText (float value) const override;

    float getMakeupGain() const noexcept { return makeupGain; }

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    AttackReleaseFollower envelope;
    float meanSquare = 0.0f, meanSquareCoefficient = 0.0f;
    float threshold = 1.0f, inverseThreshold = 1.0f, ratioExponent = 1.0f;
    float makeupGain = 1.0f;
    float smootherB0 = 0.0f, smootherB1 = 0.0f, smootherA1 = 0.0f, smootherState = 0.0f;
};
