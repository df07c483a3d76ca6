/*
 * Four coupled stages, y1 to y4, are stepped once per sample, with the last one fed back to the
 * input through a high-pass and also giving the output. updateCoefficients derives the stage gain,
 * feedback and output level together, so they have to be refreshed as a set.
 */
#include "engine/filters/PYX1LP4Filter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <algorithm>
#include <cmath>

PYX1LP4Filter::PYX1LP4Filter()
    : SynthFilter ("4-Pole", pyx1::categoryName)
{
}

void PYX1LP4Filter::reset()
{
    y1 = y2 = y3 = y4 = {};
    fbState = outState = {};
    updateCountdown = 0;
}

void PYX1LP4Filter::updateCoefficients()
{
    const float fs = sampleRate;
    fbCoef = 1.0f - std::exp (-6.283f * 145.0f / fs);
    outCoef = 1.0f - std::exp (-6.283f * 20.0f / fs);

    const float r = std::max (0.02f, normalisedResonance (resonance));
    // The divisor is 1 - exp(-3), so c rises steeply at first and reaches 1 at r = 1; r = 0.5
    // already gives about 0.82.
    const float c = (1.0f - std::exp (-3.0f * r)) / 0.95021296f;

    const float fc = pyx1::clampBelowNyquist (cutoff, fs, maxCutoffRatio);
    const float b = (6.2831855f / fs) * fc / 1.4142135f / 6.2831855f;
    g = (6.192219f * b + 0.00045522346f) / (b * b * 4.4156346f + (12.358354f * b + 1.0f));

    const float p = ((((((7198.6997f + b) * b - 5837.7915f) * b - 476.47308f) * b + 614.9561f) * b
                      + 213.87126f) * b + 16.998793f);
    // Since p is close to 17 at low cutoffs and 0.05882353 is 1 / 17, d stays near 1 there and
    // departs from it as p changes with the cutoff.
    const float d = (0.05882353f * p - 1.0f) * c + 1.0f;
    outGain = (1.0f + c) * d;
    fbGain = p * c;
}

forcedinline StereoLanes PYX1LP4Filter::processSample (StereoLanes x) noexcept
{
    const StereoLanes raw = fbGain * y4;
    pyx1::onePoleStep (fbState, raw, fbCoef);
    // Subtracting the slow part leaves no feedback for a steady y4, so resonance does not thin out
    // the deep bass.
    const StereoLanes u = x - (raw - fbState);

    // Each stage takes the new value of the stage before and the old value of the one after, so
    // the order matters. A steady u settles at 4u, 3u, 2u and u.
    y1 = (u - y1 + y2) * 2.0f * g + y1;
    y2 = (y1 - 2.0f * y2 + y3) * g + y2;
    y3 = (y2 - 2.0f * y3 + y4) * g + y3;
    y4 = (y3 - 2.0f * y4) * g + y4;

    const StereoLanes o = 2.0f * outGain * y4;
    return o - pyx1::onePoleStep (outState, o, outCoef);
}

void PYX1LP4Filter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                   int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (y1, y2, y3, y4, fbState, outState);
}
