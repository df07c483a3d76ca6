#pragma once

#include "engine/filters/SynthFilter.h"

// Five parallel formant band-passes that morph from the vowel "a" (low
// cutoff) to a second vowel (cutoff 20 kHz): 0 "e", 1 "i", 2 "o", 3 "u".
class PYX1FormantFilter : public SynthFilter
{
public:
    explicit PYX1FormantFilter (int vowel);

    void reset() override;
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples) override;
    void updateCoefficients() override;

    static constexpr int numFormants = 5;

    struct Band
    {
        float frequency, quality;
    };

    // Centre and quality factor of formant k at the stored morph position.
    Band band (int k) const noexcept;

    // The quality factor of a band of bandwidthHz around frequencyHz, worked
    // out at 44.1 kHz whatever the running rate.
    static float qualityFactor (float frequencyHz, float bandwidthHz) noexcept;

    struct FormantState
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    int vowel = 0;
    float morph = 0.0f;
    float resAmount = 0.0f;
    FormantState states[numFormants];
    float freqA[numFormants] {};
    float freqB[numFormants] {};
    float qA[numFormants] {};
    float qB[numFormants] {};

private:
    float processSample (float x) noexcept;
};
