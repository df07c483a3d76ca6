/*
 * Converts between a zone's normalised parameters and whole sample frames, and computes each
 * marker edit on a copy, so the region it is called on stays unchanged.
 */
#include "ui/multisampler/SampleRegion.h"

#include <juce_core/juce_core.h>

#include <cmath>

SampleRegion SampleRegion::fromParameters (int length, float start, float end, float relativeLoopStart)
{
    SampleRegion region;
    region.length = juce::jmax (1, length);
    // Shares are clamped and rounded to the nearest frame. With length 1000, start 0.2, end 0.6
    // and a relative loop start of 0.5, the markers are 200, 600 and 400.
    const auto frames = [&] (float share) { return (int) std::lround (juce::jlimit (0.0f, 1.0f, share) * (float) region.length); };
    region.start = frames (start);
    region.end = juce::jmax (region.start, frames (end));
    region.loopStart = frames (start + juce::jlimit (0.0f, 1.0f, relativeLoopStart) * juce::jmax (0.0f, end - start));
    region.loopStart = juce::jlimit (region.start, region.end, region.loopStart);
    return region;
}

float SampleRegion::getRelativeLoopStart() const noexcept
{
    return end > start ? juce::jlimit (0.0f, 1.0f, (float) (loopStart - start) / (float) (end - start)) : 0.0f;
}

SampleRegion SampleRegion::withStart (int frames) const noexcept
{
    auto region = *this;
    region.start = juce::jlimit (0, juce::jmax (0, juce::jmin (end, length) - 1), frames);
    region.loopStart = juce::jmax (region.loopStart, region.start);
    return region;
}

SampleRegion SampleRegion::withLoopStart (int frames) const noexcept
{
    auto region = *this;
    region.loopStart = juce::jlimit (start, juce::jmax (start, end - 1), frames);
    return region;
}

SampleRegion SampleRegion::withEnd (int frames) const noexcept
{
    auto region = *this;
    frames = juce::jlimit (0, length, frames);

    if (frames < loopStart)
        region.loopStart = juce::jmax (start, juce::jmin (frames, length - 1));

    // The end stays at least one frame after the loop start: with length 100, start 10 and loop
    // 50..80, a typed 30 gives loop 30..31.
    region.end = juce::jlimit (juce::jmin (region.loopStart + 1, length), length, juce::jmax (frames, region.loopStart + 1));
    return region;
}

SampleRegion SampleRegion::withLoopPosition (int frames) const noexcept
{
    auto region = *this;
    const auto loopLength = getLoopLength();

    if (end <= start + 1)
        return region;

    // The loop is stopped whole at the sample's end: length 100, loop 40..60 and a typed 95 give
    // 80..100.
    region.loopStart = juce::jlimit (start, juce::jmax (start, length - loopLength), frames);
    region.end = region.loopStart + loopLength;
    return region;
}
