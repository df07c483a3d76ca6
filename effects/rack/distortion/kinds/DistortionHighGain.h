#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Guitar Combo": three nonlinear RC stages (the drive and feedback enter
// before the second), the tone filter and an output arctangent scaled by
// "Level". "HP" moves the stages' corner over a fifty-fold range.
class DistortionHighGain : public Distortion
{
public:
    static constexpr int numStages = 3;

    DistortionHighGain();

    juce::String getName() const override { return "Guitar Combo"; }
    juce::String getCategory() const override { return "Analog Modeling"; }
    juce::String getShortId() const override { return "COMBO"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    // v (|v| + 4) / ((|v| + 4) |v| + 0.3): slope 13.3 at 0, limits +-1.
    static float saturate (float v) noexcept;

protected:
    void updateCoefficients() noexcept override;

private:
    struct Stage
    {
        float y = 0.0f, p = 0.0f;
    };

    float processStage (Stage& stage, float s) const noexcept;

    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    float period = 1.0f / 44100.0f, transconductance = 0.0f, leak = 0.0f;
    std::array<std::array<Stage, numStages>, 2> stages {};
    DistortionOnePole tone;
};
