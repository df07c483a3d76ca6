#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Complex waveshaper": two all-pass chains 90 degrees apart make an analytic
// signal whose magnitude is compressed by atan; "Complex" blends the result
// from the in-phase part (0) to the envelope (1).
class DistortionComplex : public Distortion
{
public:
    static constexpr int sectionsPerChain = 4;

    DistortionComplex();

    juce::String getName() const override { return "Complex waveshaper"; }
    juce::String getCategory() const override { return "Static Waveshaping"; }
    juce::String getShortId() const override { return "COMPLEX"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    // Largest magnitude among the all-pass states (tests watch them settle).
    float largestAllPassState() const noexcept;

protected:
    void updateCoefficients() noexcept override;

private:
    // One second-order all-pass section: y[n] = a (x[n] + y[n-2]) - x[n-2].
    struct AllPass
    {
        float process (float x) noexcept
        {
            const auto y = a * x + s1;
            s1 = s2;
            s2 = a * y - x;
            return y;
        }

        float a = 0.0f, s1 = 0.0f, s2 = 0.0f;
    };

    using Chain = std::array<AllPass, sectionsPerChain>;

    static float run (Chain& chain, float x) noexcept;
    void flushAllPassStates() noexcept;

    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    DistortionOnePole highPass, tone;
    std::array<Chain, 2> chainA, chainB; // per channel
    std::array<float, 2> previousDriven {};
};
