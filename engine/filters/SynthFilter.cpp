#include "engine/filters/SynthFilter.h"

#include "core/dsp/VectorOps.h"

#include <algorithm>

SynthFilter::SynthFilter (juce::String displayName, juce::String categoryName)
    : name (std::move (displayName)), category (std::move (categoryName))
{
}

void SynthFilter::setCutoffAndResonance (bool updateNow, float newCutoff, float newResonance)
{
    const float clamped = newCutoff < 20.0f ? 20.0f : std::min (20000.0f, newCutoff);
    if (clamped == cutoff && newResonance == resonance)
        return;

    cutoff = clamped;
    resonance = newResonance;
    if (updateNow)
        updateCoefficients();
    else
        coefficientsDirty = true;
}

bool SynthFilter::isConstantBlock (const float* cutoffs, const float* resonances, int numSamples) noexcept
{
    const int last = numSamples - 1;
    if (cutoffs[0] != cutoffs[last] || resonances[0] != resonances[last])
        return false;
    return isSteady (cutoffs, numSamples) && isSteady (resonances, numSamples);
}

bool SynthFilter::isSteady (const float* values, int numSamples) noexcept
{
    return values[0] == values[numSamples - 1] && pyx::vec::findMinAndMax (values, numSamples).isEmpty();
}

float SynthFilter::normalisedCutoff() const noexcept
{
    return std::min (cutoff / sampleRate, maxNormalisedCutoff);
}

float SynthFilter::prewarpedGain() const noexcept
{
    return std::tan (pi * normalisedCutoff());
}
