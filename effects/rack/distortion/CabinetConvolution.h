#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

// The distortion module's cabinet: the built-in cabinet impulse convolved
// with both channels without latency, in uniform partitions of the block
// size (rounded up to a power of two) through FFTs. The two channels ride
// one complex transform, the left as its real part and the right as its
// imaginary part (the impulse is real, so they stay apart). Each call
// transforms the part of the input gathered so far, so that every sample
// leaves in the call it came in; the older parts' spectra are summed with
// the impulse's once per part. The impulse is set up (decoded, peaked at
// 0.15, resampled to the rate) only when the rate or block size changes.
// Owned by the module; process allocates nothing.
class CabinetConvolution
{
public:
    // Prepares for a rate and block size, unless they are the ones it was
    // last prepared for.
    void prepare (int blockSize, double sampleRate);

    // Silences the convolution's memory of past input.
    void reset() noexcept;

    // Both channels in place, any number of samples.
    void process (float* left, float* right, int numSamples) noexcept;

    // The impulse as read from the resources: peaked at 0.15, at its own rate.
    static juce::AudioBuffer<float> readImpulse();

    // The impulse the convolution runs at a rate: resampled, and scaled by
    // the rates' ratio so that its level stays the same.
    static std::vector<float> impulseAt (double sampleRate);

    static constexpr float impulsePeak = 0.15f;

private:
    using Complex = juce::dsp::Complex<float>;

    // Up to the rest of the current part, in place.
    void processPart (float* left, float* right, int numSamples) noexcept;

    Complex* spectrum (std::vector<Complex>& spectra, int index) noexcept { return spectra.data() + (size_t) index * (size_t) fftSize; }

    int partLength = 0;
    int fftSize = 0;       // twice the part length
    int numParts = 0;      // of the impulse
    int filled = 0;        // input samples of the current part so far
    int newestSpectrum = 0;

    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<Complex> impulseSpectra; // per impulse part
    std::vector<Complex> inputSpectra;   // the last numParts input parts, newest at newestSpectrum
    std::vector<Complex> olderSum;       // the older input parts times their impulse parts
    std::vector<Complex> sum;            // that and the current part times the first impulse part
    std::vector<Complex> part;           // the current part's input, then silence
    std::vector<Complex> overlap;        // the previous part's spill into this one
    std::vector<Complex> output;         // the inverse transform

    double preparedRate = 0.0;
    int preparedSize = 0;
};
