/*
 * Runs one filter model on its own and reduces its output to a number. The signal makers build
 * test vectors, prepare puts the model into a known state, run overwrites a vector with the
 * filtered result, and peak and rms measure it. sineGain chains prepare, sine, run and rms into
 * one gain figure. prepare has to come before run, which hands over cutoff and resonance but never
 * a sample rate.
 */
#pragma once

#include "engine/filters/SynthFilter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Running a filter model outside its bank, as the voice does: prepared for a
// rate, then fed blocks with per-sample control buffers.
namespace filterbench
{
constexpr int blockSize = 64;
constexpr float twoPi = 6.2831853f;

inline void prepare (SynthFilter& filter, float sampleRate, float cutoff, float resonance)
{
    // The rate is set first so that the reset and the coefficient update after it work at the new
    // rate.
    filter.sampleRate = sampleRate;
    filter.reset();
    filter.setCutoffAndResonance (false, cutoff, resonance);
    filter.updateCoefficients();
    filter.coefficientsDirty = false;
}

// Filters signal in place in blocks with constant controls.
inline void run (SynthFilter& filter, std::vector<float>& signal, float cutoff, float resonance)
{
    const std::vector<float> cutoffs ((size_t) blockSize, cutoff);
    const std::vector<float> resonances ((size_t) blockSize, resonance);
    for (size_t start = 0; start < signal.size(); start += blockSize)
    {
        // The last block may be short: 100 samples run as 64 and then 36, reading only the start
        // of the control buffers.
        const int n = (int) std::min<size_t> (blockSize, signal.size() - start);
        filter.process (signal.data() + start, cutoffs.data(), resonances.data(), n);
    }
}

inline std::vector<float> sine (float frequency, float sampleRate, int length, float amplitude = 1.0f)
{
    std::vector<float> out ((size_t) length);
    for (int i = 0; i < length; ++i)
        out[(size_t) i] = amplitude * std::sin (twoPi * frequency * (float) i / sampleRate);
    return out;
}

inline std::vector<float> square (float frequency, float sampleRate, int length)
{
    std::vector<float> out ((size_t) length);
    // The period stays fractional, so edges don't drift: 44100 Hz at 110 Hz gives 400.9 samples
    // per cycle.
    const double period = sampleRate / frequency;
    for (int i = 0; i < length; ++i)
        out[(size_t) i] = std::fmod ((double) i, period) < period / 2 ? 1.0f : -1.0f;
    return out;
}

inline std::vector<float> noise (int length, juce::int64 seed = 1)
{
    // A fixed seed repeats the same sequence, so a failure can be reproduced.
    juce::Random random (seed);
    std::vector<float> out ((size_t) length);
    for (auto& v : out)
        v = random.nextFloat() * 2.0f - 1.0f;
    return out;
}

inline std::vector<float> impulse (int length)
{
    std::vector<float> out ((size_t) length, 0.0f);
    // Needs a length of at least 1.
    out[0] = 1.0f;
    return out;
}

inline float peak (const std::vector<float>& signal, size_t from = 0)
{
    float p = 0.0f;
    for (size_t i = from; i < signal.size(); ++i)
        p = std::max (p, std::abs (signal[i]));
    return p;
}

inline float rms (const std::vector<float>& signal, size_t from = 0)
{
    // Summed in double so that long signals don't lose small squares; from must lie below the
    // signal's size, or the mean divides by zero.
    double sum = 0.0;
    for (size_t i = from; i < signal.size(); ++i)
        sum += (double) signal[i] * signal[i];
    return (float) std::sqrt (sum / (double) (signal.size() - from));
}

// Steady-state gain for a sine of the given frequency: output rms over the
// second half against the input's.
inline float sineGain (SynthFilter& filter, float sampleRate, float frequency, float cutoff, float resonance,
                       float amplitude = 1.0f)
{
    // Twenty periods at low frequencies: 20 Hz at 48 kHz takes 48000 samples, while 1 kHz falls
    // back to 8192.
    const int length = (int) std::max (8192.0f, 20.0f * sampleRate / frequency);
    prepare (filter, sampleRate, cutoff, resonance);
    auto signal = sine (frequency, sampleRate, length, amplitude);
    // Measured before run, which overwrites the input.
    const float inputRms = rms (signal, signal.size() / 2);
    run (filter, signal, cutoff, resonance);
    return rms (signal, signal.size() / 2) / inputRms;
}
} // namespace filterbench
