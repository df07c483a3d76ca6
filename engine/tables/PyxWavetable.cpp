#include "engine/tables/PyxWavetable.h"

#include "core/dsp/VectorOps.h"

#include <cmath>
#include <new>

PyxWavetable::PyxWavetable (const juce::File& tableFile, bool threeD)
    : DecodedTable (tableFile), is3D (threeD)
{
}

PyxWavetable::~PyxWavetable() = default;

bool PyxWavetable::servesRequestFor (const juce::File& requested) const
{
    return getFile().getFullPathName().equalsIgnoreCase (requested.getFullPathName());
}

const float* PyxWavetable::getLevel (int frame, int level) const noexcept
{
    jassert (frame >= 0 && frame < levels.getNumChannels() && level >= 0 && level < numLevels);
    return levels.getReadPointer (frame, level * (frameSize + 1));
}

//==============================================================================
PyxWavetable::FrameLayout PyxWavetable::getFrameLayout (juce::int64 lengthInSamples, bool threeD) noexcept
{
    const auto usable = (int) juce::jlimit<juce::int64> (0, maximumLength, lengthInSamples);

    if (threeD)
        return { frameSize3D, usable / frameSize3D };

    const auto even = usable & ~1;
    const auto size = juce::jmin (even, largestFrameSize);
    return { size, size > 0 ? even / size : 0 };
}

int PyxWavetable::getTopBin (int level) noexcept
{
    return (int) ((float) topBin / std::exp2 ((float) level * 0.25f));
}

int PyxWavetable::getFFTSizeFor (int size) noexcept
{
    return juce::nextPowerOfTwo (size);
}

//==============================================================================
void PyxWavetable::load()
{
    const auto reader = openReader();

    if (reader == nullptr)
        return markFailed();

    const auto layout = getFrameLayout (reader->lengthInSamples, is3D);

    // A file, or a header that merely claims a huge length, whose levels would
    // not fit in memory fails before anything is allocated for it.
    if (! fitsInTableMemory ((juce::int64) layout.numFrames * numLevels * (layout.frameSize + 1)))
        return markFailed();

    try
    {
        prepareEdgeWindow (layout.frameSize);

        if (layout.numFrames < 1)
            return markEmpty();

        levels.setSize (layout.numFrames, numLevels * (layout.frameSize + 1));
        frameBuffer.setSize (1, layout.frameSize);
        useFFTSize (getFFTSizeFor (layout.frameSize));
    }
    catch (const std::bad_alloc&)
    {
        return markFailed();
    }

    frameSize = layout.frameSize;
    numFrames = layout.numFrames;
    decodeFrames (*reader);

    setLoadedFile (getFile());
    setLoaded (true);
}

// Every frame has the same size, so the transform set up before the first
// frame serves them all.
void PyxWavetable::decodeFrames (juce::AudioFormatReader& reader)
{
    auto* frame = frameBuffer.getWritePointer (0);

    for (int i = 0; i < numFrames; ++i)
    {
        // Only the first channel of the file reaches the table.
        pyx::vec::clear (frame, frameSize);
        reader.read (&frame, 1, (juce::int64) i * frameSize, frameSize);
        makePlayable (frame, frameSize);

        pyx::vec::clear (fftInput.get(), 2 * fftSize);
        pyx::vec::copy (fftInput.get(), frame, frameSize);
        fft->performRealOnlyForwardTransform (fftInput.get(), true);

        buildLevels (levels.getWritePointer (i));
    }

    frameBuffer = juce::AudioBuffer<float>();
}

// Each level keeps the bins 0..top of the frame's transform and is its inverse
// transform, unscaled beyond the transform's own 1 / fftSize.
void PyxWavetable::buildLevels (float* frameLevels)
{
    const auto halfSize = fftSize / 2;

    for (int level = 0; level < numLevels; ++level)
    {
        const auto keptBins = juce::jmin (getTopBin (level), halfSize) + 1;

        pyx::vec::copy (spectrum.get(), fftInput.get(), 2 * keptBins);
        pyx::vec::clear (spectrum.get() + 2 * keptBins, 2 * (fftSize - keptBins));
        fft->performRealOnlyInverseTransform (spectrum.get());

        auto* out = frameLevels + level * (frameSize + 1);
        pyx::vec::copy (out, spectrum.get(), frameSize);
        out[frameSize] = out[0];
    }
}

void PyxWavetable::useFFTSize (int newSize)
{
    if (newSize == fftSize)
        return;

    fftSize = newSize;
    spectrum.allocate ((size_t) (2 * fftSize), true);
    fftInput.allocate ((size_t) (2 * fftSize), true);
    fft = std::make_unique<juce::dsp::FFT> (juce::findHighestSetBit ((juce::uint32) fftSize));
}

// Rises as a quarter sine over the first quarter, stays at 1 over the middle
// half and falls back over the last quarter; sample n repeats sample 0.
void PyxWavetable::prepareEdgeWindow (int n)
{
    edgeWindow.setSize (2, n + 1);
    edgeWindow.clear();

    auto* w = edgeWindow.getWritePointer (0);
    auto* d = edgeWindow.getWritePointer (1);
    const auto q = n / 4;

    if (n >= 4)
    {
        const auto step = juce::MathConstants<float>::pi / (float) n;

        for (int j = 0; j < q; ++j)
            w[j] = w[n - 1 - j] = std::sin ((float) (2 * j) * step);

        pyx::vec::fill (w + q, 1.0f, 2 * q);
    }

    w[n] = w[0];
    pyx::vec::subtract (d, w + 1, w, n);
    d[n] = w[0];
}

//==============================================================================
void PyxWavetable::markEmpty()
{
    levels.setSize (0, 0);
    frameSize = 0;
    numFrames = 0;
    setLoaded (true);
}

void PyxWavetable::markFailed()
{
    frameSize = 0;
    frameBuffer = juce::AudioBuffer<float>();
    levels = juce::AudioBuffer<float> (1, 1);
    levels.clear();
    setFailed();
}
