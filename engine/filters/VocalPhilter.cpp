/*
 * Sums two or three parallel band-pass filters whose centres glide between table frequencies as
 * the cutoff moves. The constructor copies a table row, updateCoefficients turns the cutoff into
 * per-band coefficients, and processSample runs the bands.
 */
#include "engine/filters/VocalPhilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <algorithm>
#include <cmath>

namespace
{
struct VocalType
{
    const char* name;
    int numBands;
    float lowFreq[VocalPhilter::maxBands];
    float highFreq[VocalPhilter::maxBands];
};

// A band whose first frequency is the higher one sweeps downwards as the cutoff rises. The 0
// entries are padding beyond numBands and must not reach bandCentre, which takes their logarithm.
constexpr VocalType vocalTypes[] = {
    { "Vowel 1", 2, { 95.0f, 7430.0f, 0.0f },      { 7050.0f, 77.2f, 0.0f } },
    { "Phase 1", 3, { 196.0f, 428.0f, 1410.0f },   { 330.0f, 1570.0f, 4900.0f } },
    { "Vowel 2", 2, { 250.0f, 3340.0f, 0.0f },     { 2950.0f, 350.0f, 0.0f } },
    { "Vowel 3", 2, { 800.0f, 4950.0f, 0.0f },     { 4950.0f, 270.0f, 0.0f } },
    { "Vowel 4", 2, { 250.0f, 2900.0f, 0.0f },     { 3340.0f, 400.0f, 0.0f } },
    { "Vowel 5", 2, { 290.0f, 3000.0f, 0.0f },     { 3540.0f, 400.0f, 0.0f } },
    { "Phase 2", 3, { 584.0f, 615.0f, 19900.0f },  { 53.7f, 9140.0f, 26.0f } },
};

constexpr int lastVocalType = (int) std::size (vocalTypes) - 1;

const VocalType& vocalType (int type)
{
    // Out-of-range types use the nearest row: -1 gives the first, 7 the last.
    return vocalTypes[std::clamp (type, 0, lastVocalType)];
}
} // namespace

VocalPhilter::VocalPhilter (int type)
    : SynthFilter (vocalType (type).name, "Vocal Philters")
{
    const auto& t = vocalType (type);
    numBands = t.numBands;
    std::copy (std::begin (t.lowFreq), std::end (t.lowFreq), lowFreq);
    std::copy (std::begin (t.highFreq), std::end (t.highFreq), highFreq);
}

void VocalPhilter::reset()
{
    std::fill (std::begin (s1), std::end (s1), StereoLanes());
    std::fill (std::begin (s2), std::end (s2), StereoLanes());
    updateCountdown = 0;
}

float VocalPhilter::bandCentre (int i, float cutoffHz) const noexcept
{
    // Maps 20 Hz to 0 and 20 kHz to 1 on a log scale, as 1.30103 is log10(20). A cutoff of about
    // 632 Hz gives p = 0.5, placing the first "Vowel 2" band at the geometric mean of 250 and
    // 2950, about 859 Hz.
    const float p = (std::log10 (cutoffHz) - 1.30103f) / 3.0f;
    const float logLow = std::log10 (lowFreq[i]);
    return std::pow (10.0f, (std::log10 (highFreq[i]) - logLow) * p + logLow);
}

void VocalPhilter::updateCoefficients()
{
    for (int i = 0; i < numBands; ++i)
    {
        // The tangent below grows without bound towards half the sample rate, so the centre is
        // limited first.
        const float centre = pyx1::clampBelowNyquist (bandCentre (i, cutoff), sampleRate);
        g[i] = std::tan (centre * pi / sampleRate);
        R[i] = 1.0f / resonance;
        h[i] = 1.0f / (g[i] * g[i] + (g[i] * R[i] + 1.0f));
    }
}

forcedinline StereoLanes VocalPhilter::processSample (StereoLanes x) noexcept
{
    StereoLanes out;
    for (int i = 0; i < numBands; ++i)
    {
        const StereoLanes t = (x - (R[i] + g[i]) * s1[i] - s2[i]) * h[i] * g[i];
        const StereoLanes bp = t + s1[i];
        s1[i] = t + bp;
        // Adding g * bp twice equals low-pass output plus increment, so the low-pass value needs
        // no variable.
        s2[i] = s2[i] + g[i] * bp + g[i] * bp;
        out += bp;
    }
    return out;
}

void VocalPhilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                  int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (s1, maxBands);
    flushDenormals (s2, maxBands);
}
