/*
 * Holds the control handling shared by the filter models: storing cutoff and resonance, detecting
 * blocks with steady controls, and turning a cutoff into an integrator gain.
 */
#include "engine/filters/SynthFilter.h"

#include <algorithm>

SynthFilter::SynthFilter (juce::String displayName, juce::String categoryName)
    : name (std::move (displayName)), category (std::move (categoryName))
{
}

void SynthFilter::setCutoffAndResonance (bool updateNow, float newCutoff, float newResonance)
{
    const float clamped = newCutoff < 20.0f ? 20.0f : std::min (20000.0f, newCutoff);
    // The comparison uses the clamped cutoff, so going from 25000 to 30000 Hz costs nothing. A new
    // sampleRate goes unnoticed here and needs coefficientsDirty or a direct updateCoefficients
    // call.
    if (clamped == cutoff && newResonance == resonance)
        return;

    cutoff = clamped;
    resonance = newResonance;
    if (updateNow)
        updateCoefficients();
    else
        coefficientsDirty = true;
}

bool SynthFilter::processSeries (const FilterSlotPass&, SynthFilter&, const FilterSlotPass&, int)
{
    return false;
}

bool SynthFilter::isConstantBlock (const float* cutoffs, const float* resonances, int numSamples) noexcept
{
    // numSamples must be at least 1, as the last element is read straight away.
    const int last = numSamples - 1;
    if (cutoffs[0] != cutoffs[last] || resonances[0] != resonances[last])
        return false;
    // Equal ends are not enough: a block of 1, 2, 1 passes the first test and is caught here.
    return isSteady (cutoffs, numSamples) && isSteady (resonances, numSamples);
}

bool SynthFilter::isSteady (const float* values, int numSamples) noexcept
{
    const float first = values[0];
    if (values[numSamples - 1] != first)
        return false;

    // Without an early exit the comparison runs four or eight values a step.
    int differing = 0;
    for (int i = 1; i < numSamples; ++i)
        differing |= values[i] != first ? 1 : 0;
    return differing == 0;
}

float SynthFilter::normalisedCutoff() const noexcept
{
    // A 20000 Hz cutoff at a 32000 Hz rate would be 0.625, past half the rate, and becomes 0.46.
    return std::min (cutoff / sampleRate, maxNormalisedCutoff);
}

float SynthFilter::prewarpedGain() const noexcept
{
    // At a quarter of the sample rate the angle is pi / 4 and the gain 1.
    return tangent (pi * normalisedCutoff());
}

float SynthFilter::tangent (float angle) noexcept
{
    // Lambert's continued fraction for tan, cut after the term 15: within
    // 1e-10 of the tangent up to 0.46 pi, evaluated in double precision.
    const double x = angle, z = x * x;
    // Numerator and denominator are polynomials in the squared angle, so the factor x in the
    // return supplies the odd symmetry and gives 0 at 0.
    const double numerator = ((-36.0 * z + 6930.0) * z - 270270.0) * z + 2027025.0;
    const double denominator = (((z - 630.0) * z + 51975.0) * z - 945945.0) * z + 2027025.0;
    return (float) (x * numerator / denominator);
}
