#pragma once

#include "engine/filters/SynthFilter.h"

#include <algorithm>
#include <cmath>

// Pieces shared by the first-generation filter models.
namespace pyx1
{
inline const char* const categoryName = "PYX 1 original filters";

// A frequency kept below maxRatio times the sample rate. Above half the
// sample rate the prewarped and sine-based coefficients fold over or change
// sign; the models stop just short of it.
inline float clampBelowNyquist (float frequency, float sampleRate,
                                float maxRatio = SynthFilter::maxNormalisedCutoff) noexcept
{
    return std::min (frequency, maxRatio * sampleRate);
}

// Coefficient of a one-pole low-pass at a frequency given as a fraction of
// the sample rate.
inline float onePoleCoefficient (float normalisedFrequency) noexcept
{
    return 1.0f - std::exp (normalisedFrequency * -6.2831855f);
}

// One step of a one-pole low-pass; returns the new state.
template <typename Value>
Value onePoleStep (Value& state, Value input, float coefficient) noexcept
{
    state = (input - state) * coefficient + state;
    return state;
}

// The smoother after the drive and distortion shapers: a one-pole whose
// coefficient lies halfway between the low-pass coefficient and 1.
template <typename Value>
Value shaperSmoothingStep (Value& state, Value input, float lowPassCoefficient) noexcept
{
    return onePoleStep (state, input, (1.0f - lowPassCoefficient) * 0.5f + lowPassCoefficient);
}
} // namespace pyx1
