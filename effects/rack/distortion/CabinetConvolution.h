#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

// One channel of the distortion module's cabinet: the built-in cabinet
// impulse, convolved without latency in uniform partitions of the block size
// (rounded up to a power of two) through FFTs. Each call transforms the part
// of the input gathered so far, so that every sample leaves in the call it
// came in; the older parts' spectra are summed with the impulse's once per
// part. The impulse is set up (decoded, peaked at 0.15, resampled to the
// rate) only when the rate or block size changes. Owned by the module, one
// per channel; process allocates nothing.
class CabinetConvolution
{
public:
    // Prepares for a rate and block size, unless they are the ones it was
    // last prepared for.
    void prepare (int blockSize, double sampleRate);

    // Silences the convolution's memory of past input.
    void reset() noexcept;

    // In place, any number of samples.
    void process (float* samples, int numSamples) noexcept;

    // The impulse as read from the resources: peaked at 0.15, at its own rate.
    static juce::AudioBuffer<float> readImpulse();

    // The impulse the convolution runs at a rate: resampled, and scaled by
    // the rates' ratio so that its level stays the same.
    static std::vector<float> impulseAt (double sampleRate);

    static constexpr float impulsePeak = 0.15f;

private:
    // Up to the rest of the current part, in place.
    void processPart (float* samples, int numSamples) noexcept;

    int partLength = 0;
    int numParts = 0;      // of the impulse
    int numBins = 0;       // partLength + 1 complex values per spectrum
    int filled = 0;        // input samples of the current part so far
    int newestSpectrum = 0;

    std::unique_ptr<juce::dsp::FFT> fft; // of twice the part length
    std::vector<float> impulseSpectra;   // per impulse part: real parts, then imaginary parts
    std::vector<float> inputSpectra;     // the last numParts input parts, newest at newestSpectrum
    std::vector<float> olderSum;         // the older input parts times their impulse parts
    std::vector<float> sum;              // that and the current part times the first impulse part
    std::vector<float> part;             // the current part's input, then silence
    std::vector<float> overlap;          // the previous part's spill into this one
    std::vector<float> work;             // the transforms, in place

    double preparedRate = 0.0;
    int preparedSize = 0;
};
