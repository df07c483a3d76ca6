/*
 * Makes test signals, runs a filter model over them in blocks and measures the result. The
 * generators return a new Signal each, with the periodic ones sharing one phase helper. A test
 * first calls prepareFilter, which leaves a coefficient update pending; runFilter then applies it
 * before the first block. The model keeps its state between runFilter calls, since only
 * prepareFilter resets it.
 */
#include "support/FilterTestRig.h"

#include <algorithm>
#include <cmath>

namespace pyx::test
{
namespace
{
// Phase of sample i of a periodic signal, 0..1.
double phaseAt (int i, double frequency, double sampleRate)
{
    // Sample 5 of 12000 Hz at 48000 Hz is 1.25 cycles in, so its phase is 0.25.
    const double cycles = i * frequency / sampleRate;
    return cycles - std::floor (cycles);
}
} // namespace

Signal sine (double frequency, double sampleRate, int numSamples)
{
    Signal s ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        s[(size_t) i] = (float) std::sin (2.0 * juce::MathConstants<double>::pi * phaseAt (i, frequency, sampleRate));
    return s;
}

Signal saw (double frequency, double sampleRate, int numSamples)
{
    Signal s ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        s[(size_t) i] = (float) (2.0 * phaseAt (i, frequency, sampleRate) - 1.0);
    return s;
}

Signal square (double frequency, double sampleRate, int numSamples)
{
    Signal s ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        s[(size_t) i] = phaseAt (i, frequency, sampleRate) < 0.5 ? 1.0f : -1.0f;
    return s;
}

Signal whiteNoise (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    Signal s ((size_t) numSamples);
    for (auto& v : s)
        v = random.nextFloat() * 2.0f - 1.0f;
    return s;
}

Signal impulse (int numSamples)
{
    Signal s ((size_t) numSamples, 0.0f);
    // Needs numSamples of at least 1.
    s[0] = 1.0f;
    return s;
}

void prepareFilter (SynthFilter& model, double sampleRate)
{
    model.sampleRate = (float) sampleRate;
    model.reset();
    model.coefficientsDirty = true;
}

// input is taken by value and filtered in place, so the caller's signal stays as it was. The last
// block may be shorter: 150 samples at 64 run as 64, 64 and 22.
Signal runFilter (SynthFilter& model, Signal input, const Signal& cutoffs, float resonance, int blockSize)
{
    const Signal resonances (input.size(), resonance);
    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        const int n = (int) std::min ((size_t) blockSize, input.size() - start);
        if (model.coefficientsDirty)
        {
            model.coefficientsDirty = false;
            model.updateCoefficients();
        }
        model.process (input.data() + start, cutoffs.data() + start, resonances.data() + start, n);
    }
    return input;
}

Signal runFilter (SynthFilter& model, Signal input, float cutoff, float resonance, int blockSize)
{
    const Signal cutoffs (input.size(), cutoff);
    return runFilter (model, std::move (input), cutoffs, resonance, blockSize);
}

float rms (const Signal& signal, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < signal.size(); ++i)
        sum += (double) signal[i] * signal[i];
    // The max keeps an empty range from dividing zero by zero: the result is then 0.
    return (float) std::sqrt (sum / (double) std::max<size_t> (1, signal.size() - from));
}

float peak (const Signal& signal)
{
    float p = 0.0f;
    for (const auto v : signal)
        p = std::max (p, std::abs (v));
    return p;
}

bool allFinite (const Signal& signal)
{
    return std::all_of (signal.begin(), signal.end(), [] (float v) { return std::isfinite (v); });
}
} // namespace pyx::test
