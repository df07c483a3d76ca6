#pragma once

#include "engine/filters/SynthFilter.h"

#include <vector>

// Signals and a runner for driving filter models in tests.
namespace pyx::test
{
using Signal = std::vector<float>;

Signal sine (double frequency, double sampleRate, int numSamples);
// Naive sawtooth and square between -1 and 1.
Signal saw (double frequency, double sampleRate, int numSamples);
Signal square (double frequency, double sampleRate, int numSamples);
// Uniform white noise in -1..1, the same for the same seed.
Signal whiteNoise (int numSamples, juce::int64 seed = 1234);
Signal impulse (int numSamples);

// Readies a model as a voice does at note start: sample rate, reset and a
// pending coefficient update.
void prepareFilter (SynthFilter& model, double sampleRate);

// Runs input through the model in blocks, applying a pending coefficient
// update before each block as the filter stage does. cutoffs holds one value
// per input sample.
Signal runFilter (SynthFilter& model, Signal input, const Signal& cutoffs, float resonance, int blockSize = 64);
Signal runFilter (SynthFilter& model, Signal input, float cutoff, float resonance, int blockSize = 64);

// Root mean square of the samples from index `from` on.
float rms (const Signal& signal, size_t from = 0);
float peak (const Signal& signal);
bool allFinite (const Signal& signal);
} // namespace pyx::test
