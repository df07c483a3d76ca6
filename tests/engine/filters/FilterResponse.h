#pragma once

#include "support/FilterTestRig.h"

#include <algorithm>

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
