#include "effects/rack/distortion/CabinetConvolution.h"

#include "core/dsp/KernelTargets.h"
#include "resources/CabinetImpulse.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

juce::AudioBuffer<float> CabinetConvolution::readImpulse()
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (
        std::make_unique<juce::MemoryInputStream> (pyx::cabinet::impulseWav, (size_t) pyx::cabinet::impulseWavSize, false)));

    if (reader == nullptr)
        return {};

    const auto channels = juce::jmax (1, juce::jmin (2, (int) reader->numChannels));
    juce::AudioBuffer<float> impulse (channels, (int) reader->lengthInSamples);
    reader->read (&impulse, 0, impulse.getNumSamples(), 0, true, true);

    auto largest = 0.0f;

    for (int c = 0; c < channels; ++c)
        largest = juce::jmax (largest, impulse.getMagnitude (c, 0, impulse.getNumSamples()));

    const auto gain = largest > 0.0f ? impulsePeak / largest : 0.0f;

    if (gain != 1.0f)
        impulse.applyGain (gain);

    return impulse;
}

// As the framework's convolution takes an impulse of another rate without
// normalising it: resampled, then scaled by the ratio of the rates.
std::vector<float> CabinetConvolution::impulseAt (double sampleRate)
{
    constexpr double impulseRate = 44100.0;
    auto impulse = readImpulse();

    if (impulse.getNumSamples() == 0)
        return {};

    if (sampleRate != impulseRate)
    {
        const auto ratio = impulseRate / sampleRate;
        juce::MemoryAudioSource source (impulse, false);
        juce::ResamplingAudioSource resampler (&source, false, impulse.getNumChannels());
        juce::AudioBuffer<float> resampled (impulse.getNumChannels(), juce::roundToInt (juce::jmax (1.0, impulse.getNumSamples() / ratio)));
        resampler.setResamplingRatio (ratio);
        resampler.prepareToPlay (resampled.getNumSamples(), impulseRate);
        resampler.getNextAudioBlock ({ &resampled, 0, resampled.getNumSamples() });
        impulse = std::move (resampled);
    }

    impulse.applyGain ((float) (impulseRate / sampleRate));
    return { impulse.getReadPointer (0), impulse.getReadPointer (0) + impulse.getNumSamples() };
}

namespace
{
// sum += a times b, for n complex values held as real parts, then imaginary
// parts, n floats apart.
PYX_KERNEL_WITH_AVX2 void multiplyAdd (float* sum, const float* a, const float* b, int n) noexcept
{
    auto* sumIm = sum + n;
    const auto* aIm = a + n;
    const auto* bIm = b + n;

    for (int i = 0; i < n; ++i)
    {
        const auto re = a[i] * b[i] - aIm[i] * bIm[i];
        const auto im = a[i] * bIm[i] + aIm[i] * b[i];
        sum[i] += re;
        sumIm[i] += im;
    }
}

// The transform's interleaved values into real parts, then imaginary parts.
void split (const float* interleaved, float* parts, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        parts[i] = interleaved[2 * i];
        parts[n + i] = interleaved[2 * i + 1];
    }
}

void interleave (const float* parts, float* interleaved, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        interleaved[2 * i] = parts[i];
        interleaved[2 * i + 1] = parts[n + i];
    }
}
} // namespace

void CabinetConvolution::prepare (int blockSize, double sampleRate)
{
    if (blockSize == preparedSize && sampleRate == preparedRate)
        return;

    preparedSize = blockSize;
    preparedRate = sampleRate;

    partLength = juce::jmax (64, juce::nextPowerOfTwo (juce::jmax (1, blockSize)));
    numBins = partLength + 1;
    fft = std::make_unique<juce::dsp::FFT> (juce::roundToInt (std::log2 (2 * partLength)));
    work.assign ((size_t) (4 * partLength), 0.0f);

    const auto impulse = impulseAt (sampleRate);
    numParts = juce::jmax (1, ((int) impulse.size() + partLength - 1) / partLength);
    const auto spectrumSize = (size_t) (2 * numBins);
    impulseSpectra.assign ((size_t) numParts * spectrumSize, 0.0f);

    for (int p = 0; p < numParts; ++p)
    {
        std::fill (work.begin(), work.end(), 0.0f);
        const auto start = (size_t) (p * partLength);
        std::copy (impulse.begin() + (std::ptrdiff_t) start, impulse.begin() + (std::ptrdiff_t) std::min (impulse.size(), start + (size_t) partLength),
                   work.begin());
        fft->performRealOnlyForwardTransform (work.data(), true);
        split (work.data(), impulseSpectra.data() + (size_t) p * spectrumSize, numBins);
    }

    inputSpectra.assign ((size_t) numParts * spectrumSize, 0.0f);
    olderSum.assign (spectrumSize, 0.0f);
    sum.assign (spectrumSize, 0.0f);
    part.assign ((size_t) partLength, 0.0f);
    overlap.assign ((size_t) partLength, 0.0f);
    reset();
}

void CabinetConvolution::reset() noexcept
{
    for (auto* buffer : { &inputSpectra, &olderSum, &part, &overlap })
        std::fill (buffer->begin(), buffer->end(), 0.0f);
    filled = 0;
    newestSpectrum = 0;
}

void CabinetConvolution::process (float* samples, int numSamples) noexcept
{
    if (fft == nullptr)
        return;

    for (int done = 0; done < numSamples;)
    {
        const auto n = juce::jmin (numSamples - done, partLength - filled);
        processPart (samples + done, n);
        done += n;
    }
}

void CabinetConvolution::processPart (float* samples, int numSamples) noexcept
{
    const auto spectrumSize = (size_t) (2 * numBins);
    const auto spectrumOf = [&] (std::vector<float>& spectra, int index) { return spectra.data() + (size_t) index * spectrumSize; };

    std::copy (samples, samples + numSamples, part.begin() + filled);
    std::copy (part.begin(), part.end(), work.begin());
    std::fill (work.begin() + partLength, work.begin() + 2 * partLength, 0.0f);
    fft->performRealOnlyForwardTransform (work.data(), true);

    // The newest slot held the part that has now left the impulse's reach.
    auto* current = spectrumOf (inputSpectra, newestSpectrum);
    split (work.data(), current, numBins);

    if (filled == 0)
    {
        std::fill (olderSum.begin(), olderSum.end(), 0.0f);
        for (int p = 1; p < numParts; ++p)
            multiplyAdd (olderSum.data(), spectrumOf (inputSpectra, (newestSpectrum - p + numParts) % numParts),
                         spectrumOf (impulseSpectra, p), numBins);
    }

    std::copy (olderSum.begin(), olderSum.end(), sum.begin());
    multiplyAdd (sum.data(), current, spectrumOf (impulseSpectra, 0), numBins);
    interleave (sum.data(), work.data(), numBins);
    fft->performRealOnlyInverseTransform (work.data());

    for (int i = 0; i < numSamples; ++i)
        samples[i] = work[(size_t) (filled + i)] + overlap[(size_t) (filled + i)];

    filled += numSamples;
    if (filled == partLength)
    {
        std::copy (work.begin() + partLength, work.begin() + 2 * partLength, overlap.begin());
        std::fill (part.begin(), part.end(), 0.0f);
        filled = 0;
        newestSpectrum = (newestSpectrum + 1) % numParts;
    }
}
