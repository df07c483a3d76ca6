#pragma once

#include "engine/filters/ResonanceSmoother.h"
#include "engine/filters/SynthFilter.h"

// Four transconductance stages with a gain of 1.1 between stages and a
// saturating feedback ("Roly").
class OTACascadeFilter final : public SynthFilter
{
public:
    OTACascadeFilter();

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    float zi = 0.0f; // previous input
    float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f; // stage states
    float f = 0.0f;  // prewarped gain
    ResonanceSmoother k; // feedback amount

private:
    float processSample (float x) noexcept;
};
