/*
 * Reduces a wavetable frame to a minimum and a maximum per pixel column and turns those into a
 * closed path. setNumColumns has to give a count first: with no columns build returns at once and
 * makePath gives an empty path. build then overwrites the columns, and makePath draws what the
 * last build left.
 */
#include "ui/panels/oscillators/WavetableOutline.h"

#include <algorithm>
#include <cmath>

int WavetableOutline::frameIndexFor (int numFrames, float morph) noexcept
{
    if (numFrames < 2)
        return 0;

    // With 5 frames a morph of 0.6 gives 2.4 and so frame 2; the limit catches morphs outside
    // 0..1.
    return juce::jlimit (0, numFrames - 1, juce::roundToInt ((float) (numFrames - 1) * morph));
}

void WavetableOutline::setNumColumns (int numColumns)
{
    const auto count = (size_t) std::max (0, numColumns);

    if (count == maxima.size())
        return;

    maxima.assign (count, 0.0f);
    minima.assign (count, 0.0f);
}

void WavetableOutline::build (const float* frame, int frameSize, float pulseFactor, float sync, float phase)
{
    const auto columns = getNumColumns();

    if (columns == 0 || frameSize <= 0)
        return;

    // A factor of 0.5 doubles the read position, so the cycle ends halfway across. Factors up to
    // 0.001 get 0 instead of a huge inverse, which draws a flat line.
    const auto inversePulse = pulseFactor > 0.001f ? 1.0f / pulseFactor : 0.0f;
    const auto syncRatio = std::pow (2.0f, 4.0f * sync);
    const auto samplesPerColumn = (float) frameSize / (float) columns;
    const auto width = std::max (1, (int) samplesPerColumn);

    for (int i = 0; i < columns; ++i)
    {
        auto position = juce::roundToInt ((float) i * samplesPerColumn);

        if (position >= frameSize)
            position -= frameSize;

        const auto squeezed = (int) ((float) position * inversePulse);

        if (squeezed >= frameSize)
        {
            std::fill (maxima.begin() + i, maxima.end(), 0.0f);
            std::fill (minima.begin() + i, minima.end(), 0.0f);
            break;
        }

        if (inversePulse == 0.0f)
        {
            maxima[(size_t) i] = minima[(size_t) i] = 0.0f;
            continue;
        }

        // Sync 0.5 gives a ratio of 4: position 300 of 1024 becomes 1200 and wraps to 176. The
        // window is cut at the frame's end so that no sample beyond it is read.
        const auto start = (int) ((float) squeezed * syncRatio) % frameSize;
        const auto range = juce::FloatVectorOperations::findMinAndMax (frame + start, std::min (width, frameSize - start));
        minima[(size_t) i] = range.getStart();
        maxima[(size_t) i] = range.getEnd();
    }

    // Phase 0.25 of 200 columns brings column 50 to the front; a full turn changes nothing and is
    // skipped.
    const auto rotation = juce::roundToInt ((float) columns * phase);

    if (rotation >= 1 && rotation < columns)
    {
        std::rotate (maxima.begin(), maxima.begin() + rotation, maxima.end());
        std::rotate (minima.begin(), minima.begin() + rotation, minima.end());
    }
}

juce::Path WavetableOutline::makePath (int height) const
{
    juce::Path path;
    const auto columns = getNumColumns();

    if (columns == 0)
        return path;

    const auto centre = (float) juce::roundToInt ((float) height * 0.5f);
    // For a height of 100 the centre is 50 and the scale -49, which flips the axis: a maximum of
    // +1 lands at 0.5, a minimum of -1 at 99.5.
    const auto scale = 1.0f - centre;

    path.startNewSubPath (0.0f, maxima[0] * scale + centre - 0.5f);

    for (int x = 1; x < columns; ++x)
        path.lineTo ((float) x, maxima[(size_t) x] * scale + centre - 0.5f);

    for (int x = columns - 1; x >= 0; --x)
        path.lineTo ((float) x, minima[(size_t) x] * scale + centre + 0.5f);

    path.closeSubPath();
    return path;
}
