#pragma once

#include "engine/filters/SynthFilter.h"

// Two cascaded four-stage feedback ladders run twice per sample, with low-,
// high- and band-pass taps (mode 0, 1, other) and a 2- or 4-pole response.
class PYX1PowerFilter : public SynthFilter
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
    // Steps a ladder with input v; returns the shaped ladder input u.
    StereoLanes step (Ladder& ladder, StereoLanes v) const noexcept;
    // The low- or high-pass tap of a ladder just stepped with input u.
    StereoLanes passTap (const Ladder& ladder, StereoLanes u) const noexcept;
    StereoLanes runPass (StereoLanes x) noexcept;
    static void flushLadder (Ladder& ladder) noexcept;
    StereoLanes processSample (StereoLanes x) noexcept;
};
