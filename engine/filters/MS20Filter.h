#pragma once

#include "engine/filters/ResonanceSmoother.h"
#include "engine/filters/SynthFilter.h"

// Two-pole low-pass with saturating feedback, working on the previous
// sample's input ("Corgy").
class MS20Filter final : public SynthFilter
{
public:
    MS20Filter();

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    float xp = 0.0f; // previous input
    float s0 = 0.0f, s1 = 0.0f; // states
    float g = 0.0f;  // prewarped gain
    ResonanceSmoother k; // feedback amount

private:
    float processSample (float x) noexcept;
};
