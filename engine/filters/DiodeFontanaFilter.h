#pragma once

#include "engine/filters/ResonanceSmoother.h"
#include "engine/filters/SynthFilter.h"

// Diode ladder solved with a non-linear zero-delay method ("EMS VCS3").
class DiodeFontanaFilter final : public SynthFilter
{
public:
    DiodeFontanaFilter();

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    float zi = 0.0f; // previous input
    float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f; // stage states
    float f = 0.0f;  // prewarped gain
    ResonanceSmoother k; // feedback amount, 0.5..7.5
    // Set by reset: the first coefficient refresh afterwards snaps k to its
    // new target instead of gliding there.
    bool pendingJump = false;

private:
    float processSample (float x) noexcept;
};
