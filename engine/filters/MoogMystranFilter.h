#pragma once

#include "engine/filters/SynthFilter.h"

// Transistor ladder solved with a non-linear zero-delay method, with low-,
// high- and band-pass outputs ("Mogy - LP", "Mogy - HP", "Mogy - BP").
class MoogMystranFilter final : public SynthFilter
{
public:
    // mode 0 low-pass, 1 high-pass, any other value band-pass.
    explicit MoogMystranFilter (int mode);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    StereoLanes zi; // previous input
    StereoLanes s0, s1, s2, s3; // stage states
    float f = 0.0f;  // prewarped gain
    float r = 0.0f;  // feedback amount
    int mode = 0;

private:
    struct State
    {
        StereoLanes zi, s0, s1, s2, s3;
    };

    template <int outputMode>
    void processWithOutput (float* left, float* right, const float* cutoffs, const float* resonances,
                            int numSamples, const FilterSlotStages& around);

    template <int outputMode>
    static StereoLanes processSample (State& state, StereoLanes x, float f, float r) noexcept;
};
