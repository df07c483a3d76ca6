#pragma once

#include "engine/filters/SynthFilter.h"

// Two-pole state-variable filter in topology-preserving form, with optional
// saturation of its integrator states ("LP 12", "LP 12T", "HP 12T", "BP 12T").
class TPTLP2Filter final : public SynthFilter
{
public:
    // mode 0 low-pass, 1 high-pass, any other value band-pass.
    TPTLP2Filter (int mode, bool saturate);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    float g = 0.0f;  // prewarped gain
    float R = 0.0f;  // damping, 1 / resonance
    float h = 0.0f;  // 1 / (1 + R g + g^2)
    StereoLanes s1; // integrator states
    StereoLanes s2;
    int mode = 0;
    bool saturate = false;
};
