#pragma once

#include "engine/filters/SynthFilter.h"

// Five parallel formant band-passes that morph from the vowel "a" (low
// cutoff) to a second vowel (cutoff 20 kHz): 0 "e", 1 "i", 2 "o", 3 "u".
class PYX1FormantFilter : public SynthFilter
{
public:
    explicit PYX1FormantFilter (int vowel);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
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
        StereoLanes x1, x2, y1, y2;
    };

    // The band-pass coefficients of one formant, worked out at each
    // coefficient refresh: its width alpha, 2 cos w, 1 - alpha and 1 + alpha.
    struct FormantCoefficients
    {
        float alpha = 0.0f, twoCos = 0.0f, oneMinusAlpha = 0.0f, onePlusAlpha = 0.0f;
    };

    int vowel = 0;
    float morph = 0.0f;
    float resAmount = 0.0f;
    FormantState states[numFormants];
    float freqA[numFormants] {};
    float freqB[numFormants] {};
    float qA[numFormants] {};
    float qB[numFormants] {};
    FormantCoefficients coefficients[numFormants];

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
