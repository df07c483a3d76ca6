/*
 * Convolves two channels with a decoded impulse, using partitioned FFTs that add no delay. prepare
 * cuts the impulse into parts and stores their spectra; process then splits its input at part
 * boundaries for processPart, which keeps a ring of input spectra and carries the tail of each
 * finished part into the next. prepare has to run before process has any effect, and it sizes all
 * the buffers that processing uses.
 */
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

    // Data that no registered format can read gives an empty buffer, which impulseAt passes on as
    // an empty impulse.
    if (reader == nullptr)
        return {};

    const auto channels = juce::jmax (1, juce::jmin (2, (int) reader->numChannels));
    juce::AudioBuffer<float> impulse (channels, (int) reader->lengthInSamples);
    reader->read (&impulse, 0, impulse.getNumSamples(), 0, true, true);

    auto largest = 0.0f;

    for (int c = 0; c < channels; ++c)
        largest = juce::jmax (largest, impulse.getMagnitude (c, 0, impulse.getNumSamples()));

    // A silent impulse gets a gain of 0 instead of a division by 0.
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
        // Source samples per output sample: at 88200 Hz this is 0.5, so the impulse becomes twice
        // as long and the gain below halves it.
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
    // Only the first channel is returned; both sides of the signal use it.
    return { impulse.getReadPointer (0), impulse.getReadPointer (0) + impulse.getNumSamples() };
}

namespace
{
// sum += a times b, for n complex values.
PYX_KERNEL_WITH_AVX2 void multiplyAdd (juce::dsp::Complex<float>* sum, const juce::dsp::Complex<float>* a,
                                       const juce::dsp::Complex<float>* b, int n) noexcept
{
    // The standard guarantees that a std::complex<float> array can be read as alternating real and
    // imaginary floats.
    auto* s = reinterpret_cast<float*> (sum);
    const auto* x = reinterpret_cast<const float*> (a);
    const auto* y = reinterpret_cast<const float*> (b);

    for (int i = 0; i < 2 * n; i += 2)
    {
        const auto re = x[i] * y[i] - x[i + 1] * y[i + 1];
        const auto im = x[i] * y[i + 1] + x[i + 1] * y[i];
        s[i] += re;
        s[i + 1] += im;
    }
}
} // namespace

void CabinetConvolution::prepare (int blockSize, double sampleRate)
{
    if (blockSize == preparedSize && sampleRate == preparedRate)
        return;

    preparedSize = blockSize;
    preparedRate = sampleRate;

    // A block size of 480 gives parts of 512 and an FFT of 1024. The doubled size leaves room for
    // the full convolution of two parts, which would otherwise wrap round onto its own start.
    partLength = juce::jmax (64, juce::nextPowerOfTwo (juce::jmax (1, blockSize)));
    fftSize = 2 * partLength;
    fft = std::make_unique<juce::dsp::FFT> (juce::roundToInt (std::log2 (fftSize)));

    const auto impulse = impulseAt (sampleRate);
    // Rounds up, so 1200 impulse samples in parts of 512 make 3. At least one part is kept, even
    // for an empty impulse, because processPart takes indices modulo this count.
    numParts = juce::jmax (1, ((int) impulse.size() + partLength - 1) / partLength);
    impulseSpectra.assign ((size_t) (numParts * fftSize), {});
    part.assign ((size_t) fftSize, {});

    for (int p = 0; p < numParts; ++p)
    {
        std::fill (part.begin(), part.end(), Complex {});
        for (int i = 0; i < partLength && p * partLength + i < (int) impulse.size(); ++i)
            part[(size_t) i] = { impulse[(size_t) (p * partLength + i)], 0.0f };
        fft->perform (part.data(), spectrum (impulseSpectra, p), false);
    }

    inputSpectra.assign ((size_t) (numParts * fftSize), {});
    olderSum.assign ((size_t) fftSize, {});
    sum.assign ((size_t) fftSize, {});
    overlap.assign ((size_t) partLength, {});
    output.assign ((size_t) fftSize, {});
    // Also needed because part served above as scratch space for the impulse and still holds its
    // last piece.
    reset();
}

void CabinetConvolution::reset() noexcept
{
    // sum and output are left out, since processPart overwrites both before reading them.
    for (auto* buffer : { &inputSpectra, &olderSum, &part, &overlap })
        std::fill (buffer->begin(), buffer->end(), Complex {});
    filled = 0;
    newestSpectrum = 0;
}

void CabinetConvolution::process (float* left, float* right, int numSamples) noexcept
{
    if (fft == nullptr)
        return;

    for (int done = 0; done < numSamples;)
    {
        // Stops at the end of the current part: with parts of 512 and 500 samples gathered, a call
        // of 100 runs as 12 and then 88.
        const auto n = juce::jmin (numSamples - done, partLength - filled);
        processPart (left + done, right + done, n);
        done += n;
    }
}

void CabinetConvolution::processPart (float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        part[(size_t) (filled + i)] = { left[i], right[i] };

    // The newest slot held the part that has now left the impulse's reach.
    auto* current = spectrum (inputSpectra, newestSpectrum);
    // Repeated on each call with the samples gathered so far; the positions still to come are
    // zero.
    fft->perform (part.data(), current, false);

    // The older spectra do not change while a part fills, so their sum is made once, at its start.
    // Adding numParts keeps the index positive: slot 0 minus 1 of 3 is slot 2.
    if (filled == 0)
    {
        std::fill (olderSum.begin(), olderSum.end(), Complex {});
        for (int p = 1; p < numParts; ++p)
            multiplyAdd (olderSum.data(), spectrum (inputSpectra, (newestSpectrum - p + numParts) % numParts),
                         spectrum (impulseSpectra, p), fftSize);
    }

    std::copy (olderSum.begin(), olderSum.end(), sum.begin());
    multiplyAdd (sum.data(), current, spectrum (impulseSpectra, 0), fftSize);
    fft->perform (sum.data(), output.data(), true);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto at = (size_t) (filled + i);
        // Only this call's positions are written. Later input cannot alter them, as the impulse
        // reaches forward in time only.
        left[i] = output[at].real() + overlap[at].real();
        right[i] = output[at].imag() + overlap[at].imag();
    }

    filled += numSamples;
    if (filled == partLength)
    {
        // The second half is the tail that falls into the next part. It is taken only when the
        // part is full, since until then it lacks the input still to come.
        std::copy (output.begin() + partLength, output.end(), overlap.begin());
        std::fill (part.begin(), part.begin() + partLength, Complex {});
        filled = 0;
        newestSpectrum = (newestSpectrum + 1) % numParts;
    }
}
