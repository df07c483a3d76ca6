#pragma once

#include "engine/filters/SynthFilter.h"

// Two or three parallel state-variable band-passes whose centres move on a
// logarithmic scale from lowFreq (cutoff 20 Hz) to highFreq (cutoff 20 kHz).
// Type 0 and 2..5 are the "Vowel" models, 1 and 6 (and above) the "Phase" ones.
class VocalPhilter : public SynthFilter
{
public:
    explicit VocalPhilter (int type);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    // The centre of band i at a cutoff, before the guard below half the
    // sample rate.
    float bandCentre (int i, float cutoffHz) const noexcept;

    static constexpr int maxBands = 3;

    float g[maxBands] {};
    float R[maxBands] {};
    float h[maxBands] {};
    StereoLanes s1[maxBands];
    StereoLanes s2[maxBands];
    int numBands = 2;
    float lowFreq[maxBands] {};
    float highFreq[maxBands] {};

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
