#pragma once

#include "engine/tables/DecodedTable.h"

#include <juce_dsp/juce_dsp.h>

// One wavetable file decoded into frames, each stored as 42 band-limited
// copies ("levels") whose bandwidth falls by a quarter octave from one level
// to the next, so that an oscillator can pick a copy that does not alias at
// its pitch.
//
// Layout of `levels`: one channel per frame; level U of a frame occupies the
// samples U * (frameSize + 1) .. U * (frameSize + 1) + frameSize, the last of
// them a copy of the level's first sample, so that linear interpolation may
// read one sample past the frame's end. After a failed load the buffer is one
// channel of one zero sample.
class PyxWavetable : public DecodedTable
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<PyxWavetable>;

    static constexpr int maximumLength = 21'495'808; // longer files are read up to here
    static constexpr int frameSize3D = 2048;
    static constexpr int largestFrameSize = 16'384;
    static constexpr int numLevels = 42;
    static constexpr int topBin = 1102;              // highest transform bin of level 0

    // A table waiting to be decoded: not loaded, frameSize 0, one frame.
    PyxWavetable (const juce::File& tableFile, bool is3D);
    ~PyxWavetable() override;

    // Decodes the file. Runs once, on the loader thread.
    void load();

    // The cache serves this table for requests of the same path in any case.
    bool servesRequestFor (const juce::File& requested) const;

    bool isThreeD() const noexcept { return is3D; }
    int getFrameSize() const noexcept { return frameSize; }
    int getNumFrames() const noexcept { return numFrames; }
    int getFFTSize() const noexcept { return fftSize; }
    const juce::AudioBuffer<float>& getLevels() const noexcept { return levels; }
    // The frameSize + 1 samples of one level of one frame.
    const float* getLevel (int frame, int level) const noexcept;
    // Channel 0: the edge window over frameSize + 1 samples; channel 1: its
    // forward differences, for linear interpolation.
    const juce::AudioBuffer<float>& getEdgeWindow() const noexcept { return edgeWindow; }

    struct FrameLayout
    {
        int frameSize = 0;
        int numFrames = 0;
    };

    // How a file of lengthInSamples samples is cut into frames.
    static FrameLayout getFrameLayout (juce::int64 lengthInSamples, bool is3D) noexcept;
    // The highest transform bin that level U keeps.
    static int getTopBin (int level) noexcept;
    // The smallest power of two not below frameSize.
    static int getFFTSizeFor (int frameSize) noexcept;

private:
    void decodeFrames (juce::AudioFormatReader& reader);
    void buildLevels (float* frameLevels);
    void useFFTSize (int newSize);
    void prepareEdgeWindow (int n);
    void markEmpty();
    void markFailed();

    const bool is3D;
    int frameSize = 0;
    int numFrames = 1;
    juce::AudioBuffer<float> levels;
    juce::AudioBuffer<float> frameBuffer;
    int fftSize = 0;
    std::unique_ptr<juce::dsp::FFT> fft;
    juce::HeapBlock<float, true> spectrum, fftInput;
    juce::AudioBuffer<float> edgeWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxWavetable)
};
