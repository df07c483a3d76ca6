#pragma once

#include "engine/filters/SynthFilter.h"

// Two cascaded four-stage feedback ladders run twice per sample, with low-,
// high- and band-pass taps (mode 0, 1, other) and a 2- or 4-pole response.
class PYX1PowerFilter : public SynthFilter
{
public:
    PYX1PowerFilter (int mode, int poles);

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    struct Ladder
    {
        float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f, s4Prev = 0.0f;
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
    float step (Ladder& ladder, float v) const noexcept;
    // The low- or high-pass tap of a ladder just stepped with input u.
    float passTap (const Ladder& ladder, float u) const noexcept;
    float runPass (float x) noexcept;
    static void flushLadder (Ladder& ladder) noexcept;
    float processSample (float x) noexcept;
};
