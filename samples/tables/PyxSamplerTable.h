#pragma once

#include "engine/tables/DecodedTable.h"

// One sample file decoded for the sampler oscillators: at most two channels
// with one wrap-around sample each, the forward and backward differences for
// interpolation in either playing direction, the file's rate and bit depth
// and the loop stored in the file. The pitch it plays at is its zone's root
// key, not anything in the file.
class PyxSamplerTable : public DecodedTable
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<PyxSamplerTable>;

    // A table waiting to be decoded; everything 0, false or empty.
    explicit PyxSamplerTable (const juce::File& tableFile);
    ~PyxSamplerTable() override;

    // Decodes the file. Runs once, on the loader thread.
    void load();

    // True when the file opens as audio that load would decode: a positive
    // rate, at least two samples, a size within the table memory limit and,
    // for an uncompressed file, all the samples its header promises. Reads
    // the header only.
    static bool canDecode (const juce::File& file);

    // The cache serves only a table that loaded, for the path it loaded in
    // any case, so a file that failed is decoded again on the next request.
    bool servesRequestFor (const juce::File& requested) const;

    int getNumSamples() const noexcept { return numSamples; }
    int getNumChannels() const noexcept { return numChannels; }
    bool hasLoop() const noexcept { return loopFound; }
    int getLoopStart() const noexcept { return loopStart; }
    int getLoopEnd() const noexcept { return loopEnd; }
    float getSampleRate() const noexcept { return sampleRate.load(); }
    int getBitsPerSample() const noexcept { return bitsPerSample; }

    // numChannels channels of numSamples + 1 samples; the last repeats the first.
    const juce::AudioBuffer<float>& getSamples() const noexcept { return samples; }
    // samples[n + 1] - samples[n]; the last repeats the first.
    const juce::AudioBuffer<float>& getForwardSlope() const noexcept { return forwardSlope; }
    // samples[n] - samples[n + 1]; the last repeats the first.
    const juce::AudioBuffer<float>& getBackwardSlope() const noexcept { return backwardSlope; }

private:
    void readLoop (const juce::AudioFormatReader& reader);
    bool allocateBuffers (int channels, int length);
    void fillSlopes();

    int numSamples = 0;
    int numChannels = 0;
    bool loopFound = false;
    int loopStart = 0, loopEnd = 0;
    std::atomic<float> sampleRate { 0.0f };
    int bitsPerSample = 0;
    juce::AudioBuffer<float> samples, forwardSlope, backwardSlope;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSamplerTable)
};
