#pragma once

#include "engine/filters/SynthFilter.h"

// A feedback comb whose delay follows the cutoff (peaks at multiples of a
// quarter of it), with a low-pass in the feedback path.
class PYX1CombFilter : public SynthFilter
{
public:
    PYX1CombFilter();

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    static constexpr int ringSize = 8192;

    // The longest delay the ring holds. Low cutoffs above about 100 kHz would
    // ask for more; they stay at this length instead of wrapping round.
    static constexpr double maxDelay = ringSize - 1;

    float buffer[ringSize] {};
    int writeIndex = 0;
    double lpState = 0.0;
    float halfFreq = 0.0f;
    float dampFreq = 0.0f;
    float feedbackGain = 0.0f;
    double delay = 0.0;
    double dampCoef = 0.0;

private:
    float processSample (float x) noexcept;
};
