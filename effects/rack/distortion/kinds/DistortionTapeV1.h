#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "core/dsp/AttackReleaseFollower.h"

// "Tape saturation": a 12 dB low-shelf cut before an arctangent and the
// matching boost after it ("Emph." sets the shelf), a low-pass whose corner
// falls as the recorded level rises ("LP" sets how far), and optional pink
// tape hiss ("Hiss").
class DistortionTapeV1 : public Distortion
{
public:
    DistortionTapeV1();

    juce::String getName() const override { return "Tape saturation"; }
    juce::String getCategory() const override { return "Tape recorder emulation"; }
    juce::String getShortId() const override { return "TAPE"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    // The level the low-pass follows, as the envelope of the RMS.
    float getEnvelope() const noexcept { return level.envelope; }

protected:
    void updateCoefficients() noexcept override;

private:
    // A second-order section in transposed direct form II.
    struct Biquad
    {
        // A low shelf with gain gain^2 at 0 Hz and unity at half the rate.
        void setShelf (float gain, float g) noexcept;

        float process (float x, size_t channel) noexcept
        {
            const auto y = b0 * x + s1[channel];
            s1[channel] = b1 * x + s2[channel] - a1 * y;
            s2[channel] = b2 * x - a2 * y;
            return y;
        }

        void reset() noexcept { s1 = {}; s2 = {}; }

        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        std::array<float, 2> s1 {}, s2 {};
    };

    float nextPink() noexcept;

    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    Biquad deEmphasis, emphasis;
    std::array<float, 2> lowPassState {};
    float meanSquare = 0.0f, meanSquareCoefficient = 0.0f;
    AttackReleaseFollower level;
    float hissLevel = 0.0f;
    std::array<float, 3> pink {};
    juce::Random random;
};
