#pragma once

#include <vector>

namespace pyx::test
{
// The magnitude of every bin 0 .. length / 2 of a real signal of `length`
// samples (a power of two), unscaled.
std::vector<float> magnitudeSpectrum (const float* signal, int length);

// The frequency of the strongest partial of a signal of a power-of-two
// length, interpolated between bins.
float peakFrequency (const std::vector<float>& signal, double sampleRate);
} // namespace pyx::test
