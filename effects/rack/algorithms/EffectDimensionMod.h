#pragma once

#include "effects/rack/algorithms/Effects.h"
#include "effects/rack/algorithms/ModulationMath.h"

#include <array>

// The dual chorus: per channel one delay line swept by a triangle LFO (the
// right LFO half a cycle behind the left), read with all-pass interpolation
// and fed back into itself. Each output adds its own delayed signal and
// subtracts the high-passed delayed signal of the other channel, which widens
// the image. Fixed 4096-sample rings; owned by the chorus module.
class EffectDimensionMod : public Effects
{
public:
    enum Row
    {
        minDelayRow, maxDelayRow, rateRow, feedbackRow, cutoffRow, dryWetRow, crossLevelRow
    };

    static constexpr int ringSize = 4096;

    EffectDimensionMod();

    void reset() override;

protected:
    void updateCoefficients() override;
    void renderStereo (float* left, float* right, int numSamples, const Position& position, bool rightFromLeft) noexcept override;
    void renderMono (float* samples, int numSamples, const Position& position) noexcept override;

private:
    struct Line
    {
        std::array<float, ringSize> ring {};
        float lfoPhase = 0.0f, smoother = 0.0f, interpolation = 0.0f, highPass = 0.0f;
        float fedBack = 0.0f; // the read, kept within its neighbours, for the feedback write

        // The delayed sample at the LFO phase, read before this sample's write;
        // sets fedBack.
        float read (int writeIndex, float phase, float minDelay, float maxDelay, const pyx::fx::OnePoleLowPass& smoothing) noexcept;
    };

    float highPassOf (float y, float& state) const noexcept;

    // From the rows
    float feedback = 0.0f, rateHz = 1.0f, minDelay = 0.0f, maxDelay = 0.0f, crossGain = 0.0f;
    pyx::fx::MixGains mix { 1.0f };
    pyx::fx::OnePoleLowPass smoothing;
    float hpB0 = 1.0f, hpA1 = 0.0f; // the cross high-pass; its b1 is -b0

    // Signal state
    Line leftLine, rightLine;
    int writeIndex = ringSize - 1;
};
