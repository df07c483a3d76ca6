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
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    StereoLanes xp; // previous input
    StereoLanes q1, q2, q3, q4; // stage states
    int mode = 0;
    float g = 0.0f;  // prewarped gain
    float k = 0.0f;  // feedback amount
    float g2 = 0.0f; // 2 g
    float G = 0.0f;  // 1 / (1 + g)
    float G1 = 0.0f; // g G, and its powers
    float G1sq = 0.0f, G1cube = 0.0f, G1four = 0.0f;
    float h = 0.0f;  // 1 / (1 + k G1^4)

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
