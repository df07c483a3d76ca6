#pragma once

#include "engine/filters/SynthFilter.h"

// A feedback comb whose delay follows the cutoff (peaks at multiples of a
// quarter of it), with a low-pass in the feedback path.
class PYX1CombFilter : public SynthFilter
{
public:
    PYX1CombFilter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    static constexpr int ringSize = 8192;

    // The longest delay the ring holds. Low cutoffs above about 100 kHz would
    // ask for more; they stay at this length instead of wrapping round.
    static constexpr double maxDelay = ringSize - 1;

    // The delay line and the damping state of one channel.
    struct Channel
    {
        float buffer[ringSize] {};
        double lpState = 0.0;
    };

    Channel channels[2];
    int writeIndex = 0;
    float halfFreq = 0.0f;
    float dampFreq = 0.0f;
    float feedbackGain = 0.0f;
    double delay = 0.0;
    double dampCoef = 0.0;

private:
    StereoLanes processSample (StereoLanes x) noexcept;
    float processChannel (Channel& channel, float x, int readIndex, float frac) const noexcept;
};
