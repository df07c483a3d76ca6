#pragma once

#include "engine/filters/SynthFilter.h"

// A cascade of 6..40 first-order all-pass sections with feedback.
class PYX1APFilter : public SynthFilter
{
public:
    // poles is clamped to 6..40; the name shows it as given.
    explicit PYX1APFilter (int poles);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    static constexpr int minPoles = 6;
    static constexpr int maxPoles = 40;

    StereoLanes inputHistory[maxPoles];
    StereoLanes outputHistory[maxPoles];
    float feedback = 0.0f;
    float coefficient = 0.0f;
    int numPoles = minPoles;

private:
    // The block through the cascade, built for the baseline processor and
    // for those with AVX2 and fused multiply-add.
    void processBlock (float* left, float* right, const float* cutoffs, const float* resonances, int numSamples,
                       const FilterSlotStages& around);
};
