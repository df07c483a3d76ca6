#pragma once

#include "engine/filters/SynthFilter.h"

// Four-stage ladder with a clipped first stage, working on the previous
// sample's input ("Ober - LP", "Ober - HP", "Ober - BP").
class SallenKeyFilter final : public SynthFilter
{
public:
    // mode 0 low-pass, 1 high-pass, any other value band-pass.
    explicit SallenKeyFilter (int mode);

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    float xp = 0.0f; // previous input
    float q1 = 0.0f, q2 = 0.0f, q3 = 0.0f, q4 = 0.0f; // stage states
    int mode = 0;
    float g = 0.0f;  // prewarped gain
    float k = 0.0f;  // feedback amount
    float g2 = 0.0f; // 2 g
    float G = 0.0f;  // 1 / (1 + g)
    float G1 = 0.0f; // g G, and its powers
    float G1sq = 0.0f, G1cube = 0.0f, G1four = 0.0f;
    float h = 0.0f;  // 1 / (1 + k G1^4)

private:
    float processSample (float x) noexcept;
};
