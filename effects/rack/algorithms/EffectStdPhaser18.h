#pragma once

#include "effects/rack/algorithms/Effects.h"

#include <array>

// The phaser: per channel a chain of 2 .. 18 first-order all-pass stages with
// feedback from the chain's end to its start. The stages' corners are spread
// on a cubic curve between a minimum and a maximum frequency and swept
// together by a triangle LFO; the right channel's LFO runs ahead by 0 .. 180
// degrees. Stage coefficients are refreshed every 8 samples. Owned by the
// phaser module.
class EffectStdPhaser18 : public Effects
{
public:
    enum Row
    {
        amountRow, rateRow, feedbackRow, dryWetRow, stagesRow, minFrequencyRow, maxFrequencyRow, phaseRow
    };

    static constexpr int maxStages = 18;

    EffectStdPhaser18();

    void reset() override;

protected:
    void updateCoefficients() override;
    void renderStereo (float* left, float* right, int numSamples, const Position& position, bool rightFromLeft) noexcept override;
    void renderMono (float* samples, int numSamples, const Position& position) noexcept override;

private:
    struct Chain
    {
        std::array<float, maxStages> a {}, state {}; // each stage y = -a u + s, s = -u - a y
        float feedback = 0.0f; // the last stage's output of the previous sample

        void updateStages (int numStages, float minFrequency, float maxFrequency, float modulation, double sampleRate) noexcept;

        // One sample through the first numStages stages, fed back by feedbackGain.
        float process (float input, float feedbackGain, int numStages) noexcept;
    };

    // Runs both chains on one sample each, stage by stage side by side.
    void processChains (float& left, float& right) noexcept;

    void updateStageCoefficients (float phase) noexcept;

    // Sample j of a block: wraps the LFO and recomputes the stages every
    // eighth sample.
    void advanceLfo (int j, float increment) noexcept;
    void finishBlock (int numSamples, float increment) noexcept;

    // From the rows
    float feedbackGain = 0.0f, rateHz = 1.0f, depth = 0.0f, phaseOffset = 0.0f, dryGain = 0.5f, wetGain = 0.5f;
    float minFrequency = 20.0f, maxFrequency = 20000.0f;
    int numStages = 5;

    // Signal state
    Chain leftChain, rightChain;
    float lfoPhase = 0.0f;
    int recalcCounter = 8;
};
