#pragma once

#include "engine/filters/SynthFilter.h"

// A cascade of first-order all-pass sections sharing one coefficient, with
// feedback from the last section's output to the cascade input. Used by the
// disperser effect, one per channel; not part of the voice filter bank.
class DisperserAPFilter final : public SynthFilter
{
public:
    static constexpr int maxPoles = 80;

    DisperserAPFilter();

    // Clears both histories, all maxPoles entries; the coefficients stay.
    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    StereoLanes inputHistory[maxPoles];  // previous input of each section
    StereoLanes outputHistory[maxPoles]; // previous output of each section
    float feedback = 0.0f;
    float coefficient = 0.0f;
    // Sections in use, 1..maxPoles (a value outside is taken as the nearest
    // end); the owner may change it between blocks.
    int numPoles = 40;

private:
    // The block through the cascade, built for the baseline processor and
    // for those with AVX2 and fused multiply-add.
    void processBlock (float* left, float* right, const float* cutoffs, const float* resonances, int numSamples,
                       const FilterSlotStages& around, int poles);
};
