#pragma once

#include "engine/filters/SynthFilter.h"

// Two cascaded four-stage feedback ladders run twice per sample, with low-,
// high- and band-pass taps (mode 0, 1, other) and a 2- or 4-pole response.
class PYX1PowerFilter final : public SynthFilter
{
public:
    PYX1PowerFilter (int mode, int poles);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    struct Ladder
    {
        StereoLanes s1, s2, s3, s4, s4Prev;
    };

    int mode = 0;
    Ladder ladderA, ladderB;
    float h = 0.0f;
    float w = 0.0f;
    float tune = 0.0f;
    float fbGain = 0.0f;
    float outGain = 0.0f;
    int poles = 2;

private:
    // A ladder as a block runs it: its states, and the shaper's argument of
    // the next step split into what the states before the last step give
    // (held) and the last step's shaped input u, which the next step needs
    // times feedbackOfInput (see step).
    struct Running
    {
        Ladder stages;
        StereoLanes held, u;
    };

    // What a step needs beyond h, refreshed with it.
    struct Powers
    {
        StereoLanes h, h2, h3, h4;
        StereoLanes twoFbGain, feedbackOfInput; // 2 fbGain and 2 fbGain h^4
    };

    template <int outputMode, int numPoles>
    void processWithTaps (float* left, float* right, const float* cutoffs, const float* resonances,
                          int numSamples, const FilterSlotStages& around);

    // Steps a ladder with input v; returns the shaped ladder input u.
    StereoLanes step (Running& ladder, StereoLanes v) const noexcept;
    // Restarts the split feedback from the states, after the coefficients changed.
    void refreshFeedback (Running& ladder) const noexcept;

    Powers powers;
};
