/*
 * Measures signals with an FFT: magnitudeSpectrum gives the bins, and peakFrequency refines the
 * largest one to a frequency.
 */
#include "support/Spectrum.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace pyx::test
{
std::vector<float> magnitudeSpectrum (const float* signal, int length)
{
    jassert (juce::isPowerOfTwo (length));

    // The FFT takes the order, not the length: 1024 has bit 10 as its highest, so the order is 10.
    juce::dsp::FFT fft (juce::findHighestSetBit ((juce::uint32) length));
    // The transform works in place and needs twice the length, as it leaves interleaved real and
    // imaginary parts.
    std::vector<float> work ((size_t) (2 * length), 0.0f);
    std::copy (signal, signal + length, work.begin());
    fft.performRealOnlyForwardTransform (work.data(), true);

    std::vector<float> magnitudes ((size_t) (length / 2 + 1));

    for (size_t bin = 0; bin < magnitudes.size(); ++bin)
        magnitudes[bin] = std::hypot (work[2 * bin], work[2 * bin + 1]);

    return magnitudes;
}

float peakFrequency (const std::vector<float>& signal, double sampleRate)
{
    const auto spectrum = magnitudeSpectrum (signal.data(), (int) signal.size());
    // Skips the first and last bins, so the peak has a neighbour on both sides.
    const auto peak = (size_t) (std::max_element (spectrum.begin() + 1, spectrum.end() - 1) - spectrum.begin());
    const auto a = spectrum[peak - 1], b = spectrum[peak], c = spectrum[peak + 1];
    // Fits a parabola through three bins: magnitudes 1, 3, 2 around bin 10 give 10.17, or about
    // 477 Hz for 1024 samples at 48 kHz.
    return ((float) peak + 0.5f * (a - c) / (a - 2.0f * b + c)) * (float) sampleRate / (float) signal.size();
}
} // namespace pyx::test
