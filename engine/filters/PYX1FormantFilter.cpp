/*
 * Sums five band-passes whose centres and qualities slide between two vowels, with the cutoff
 * control serving as the slide position. The constructor fills both ends of the slide,
 * updateCoefficients blends them through band() and turns each result into coefficients, and
 * processSample runs the five filters on the same input. The coefficients must be worked out
 * before the first sample, because onePlusAlpha starts at zero and is divided by.
 */
#include "engine/filters/PYX1FormantFilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int numFormants = PYX1FormantFilter::numFormants;

constexpr float vowelAFrequencies[numFormants] = { 600.0f, 1040.0f, 2250.0f, 2450.0f, 2750.0f };
constexpr float vowelAQualities[numFormants] = { 14.406494f, 21.354025f, 29.005396f, 28.859045f, 29.742283f };

// Bandwidths here are in Hz, while vowel "a" is stored as ready quality factors; the constructor
// converts these so that the morph blends like with like.
struct SecondVowel
{
    const char* name;
    float frequencies[numFormants];
    float bandwidths[numFormants];
};

// The row order is the meaning of the constructor's argument, and vowelIndex takes its upper limit
// from the row count.
constexpr SecondVowel secondVowels[] = {
    { "Formant (a-e)", { 400.0f, 1620.0f, 2400.0f, 2800.0f, 3100.0f }, { 40.0f, 80.0f, 100.0f, 120.0f, 120.0f } },
    { "Formant (a-i)", { 250.0f, 1750.0f, 2600.0f, 3050.0f, 3340.0f }, { 60.0f, 90.0f, 100.0f, 120.0f, 120.0f } },
    { "Formant (a-o)", { 400.0f, 750.0f, 2400.0f, 2600.0f, 2900.0f },  { 40.0f, 80.0f, 100.0f, 120.0f, 120.0f } },
    { "Formant (a-u)", { 350.0f, 600.0f, 2400.0f, 2750.0f, 2950.0f },  { 40.0f, 80.0f, 100.0f, 120.0f, 120.0f } },
};

// Vowels outside 0..3 have no table of their own; they read the nearest one.
int vowelIndex (int vowel)
{
    return std::clamp (vowel, 0, (int) std::size (secondVowels) - 1);
}
} // namespace

// The base class is built before the vowel member is set, so the name lookup clamps the argument
// itself.
PYX1FormantFilter::PYX1FormantFilter (int secondVowel)
    : SynthFilter (secondVowels[vowelIndex (secondVowel)].name, pyx1::categoryName),
      vowel (vowelIndex (secondVowel))
{
    const auto& second = secondVowels[vowel];
    for (int k = 0; k < numFormants; ++k)
    {
        freqA[k] = vowelAFrequencies[k];
        qA[k] = vowelAQualities[k];
        freqB[k] = second.frequencies[k];
        qB[k] = qualityFactor (second.frequencies[k], second.bandwidths[k]);
    }
}

float PYX1FormantFilter::qualityFactor (float frequencyHz, float bandwidthHz) noexcept
{
    const float w = (float) (2.0 * juce::MathConstants<double>::pi * frequencyHz / 44100.0);
    const float relativeWidth = bandwidthHz / frequencyHz;
    const float sinW = std::sin (w);
    // Half of ln 2 belongs to the usual bandwidth-in-octaves formula, fed here with bandwidth over
    // frequency: 40 Hz at 400 Hz gives 0.1 and a quality of about 14.4.
    const double halfLn2 = std::log (2.0) / 2.0;
    return (float) (1.0 / (2.0 * std::sinh (halfLn2 * relativeWidth * w / sinW)));
}

void PYX1FormantFilter::reset()
{
    std::fill (std::begin (states), std::end (states), FormantState {});
    updateCountdown = 0;
}

void PYX1FormantFilter::updateCoefficients()
{
    morph = cutoff;
    resAmount = normalisedResonance (resonance);

    for (int k = 0; k < numFormants; ++k)
    {
        const auto [frequency, quality] = band (k);
        // Holding the centre below half the sample rate keeps w under pi, so its sine and with it
        // alpha stay positive.
        const float w = pyx1::clampBelowNyquist (frequency, sampleRate) * 6.2831855f / sampleRate;
        // The table quality is scaled by resAmount + 0.5: halved at 0, raised by half at 1. The
        // offset keeps the divisor above zero without resonance.
        const float alpha = std::sin (w) / ((resAmount + 0.5f) * quality * 2.0f);
        coefficients[k] = { alpha, 2.0f * std::cos (w), 1.0f - alpha, 1.0f + alpha };
    }
}

PYX1FormantFilter::Band PYX1FormantFilter::band (int k) const noexcept
{
    // A stored cutoff of 10000 gives t = 0.5, so the first formant of "a-e" sits at 600 * 0.5 +
    // 400 * 0.5 = 500 Hz.
    const float t = morph / 20000.0f;
    return { freqA[k] * (1.0f - t) + freqB[k] * t,
             qA[k] * (1.0f - t) + qB[k] * t };
}

forcedinline StereoLanes PYX1FormantFilter::processSample (StereoLanes x) noexcept
{
    StereoLanes out;
    for (int k = 0; k < numFormants; ++k)
    {
        const auto& c = coefficients[k];
        auto& st = states[k];
        const StereoLanes y = (c.alpha * x - c.alpha * st.x2 + c.twoCos * st.y1 - c.oneMinusAlpha * st.y2)
                            / c.onePlusAlpha;
        // The older sample has to move first, or x2 and y2 would receive the new values.
        st.x2 = st.x1;
        st.x1 = x;
        st.y2 = st.y1;
        st.y1 = y;
        out += y;
    }
    return out;
}

void PYX1FormantFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                       int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    for (auto& st : states)
        flushDenormals (st.x1, st.x2, st.y1, st.y2);
}
