#pragma once

#include <vector>

namespace pyx::test
{
// The magnitude of every bin 0 .. length / 2 of a real signal of `length`
// samples (a power of two), unscaled.
std::vector<float> magnitudeSpectrum (const float* signal, int length);
} // namespace pyx::test
