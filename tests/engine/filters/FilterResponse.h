#pragma once

#include "support/FilterTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Measurements of single filter models beside the shared test rig.
namespace pyx::test
{
// Readies a model as prepareFilter does and brings its coefficients to a
// cutoff and resonance at once, so they can be read before any block.
inline void prepareFilterAt (SynthFilter& model, double sampleRate, float cutoff, float resonance)
{
    prepareFilter (model, sampleRate);
    model.setCutoffAndResonance (false, cutoff, resonance);
    model.coefficientsDirty = false;
    model.updateCoefficients();
}

// Within 1e-5 of the reference, relative to the sample or to the block's
// peak, whichever is larger, so that near its zero crossings a signal is not
// asked for more than single precision holds at its level.
inline void expectMatches (const Signal& out, const Signal& reference, const juce::String& what)
{
    ASSERT_EQ (out.size(), reference.size()) << what;
    const float level = peak (reference);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR (out[i], reference[i], 1.0e-5f * std::max (std::abs (reference[i]), level))
            << what << ", sample " << i;
}

inline float peakFrom (const Signal& signal, size_t from)
{
    return peak (Signal (signal.begin() + (std::ptrdiff_t) from, signal.end()));
}

// Steady-state gain for a sine of the given frequency and level: output rms
// over the second half against the input's.
inline float sineGain (SynthFilter& model, double sampleRate, double frequency, float cutoff, float resonance,
                       float level = 1.0f)
{
    const int length = (int) std::max (8192.0, 20.0 * sampleRate / frequency);
    auto input = sine (frequency, sampleRate, length);
    for (auto& v : input)
        v *= level;

    prepareFilterAt (model, sampleRate, cutoff, resonance);
    const auto output = runFilter (model, input, cutoff, resonance);
    const size_t half = input.size() / 2;
    return rms (output, half) / rms (input, half);
}
} // namespace pyx::test
