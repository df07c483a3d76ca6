#pragma once

#include <cstddef>
#include <vector>

// A feedback delay line of the hall and plate tanks: reads delayLength
// samples back (whole samples), then writes its input times feedbackGain.
// Sized in the owner's prepare step; audio thread only.
struct FdnDelayLine
{
    // Grows the ring to at least n samples (never shrinks), clears it, rewinds.
    void prepare (int n);

    int capacity() const noexcept { return (int) buffer.size(); }

    // Clamps the length to 1 .. capacity.
    void setLength (float samples) noexcept
    {
        delayLength = samples < 1.0f ? 1.0f : (samples > (float) capacity() ? (float) capacity() : samples);
    }

    float process (float input) noexcept
    {
        auto r = (int) ((float) writeIndex - delayLength);
        if (r < 0)
            r += capacity();

        lastOutput = buffer[(std::size_t) r];
        buffer[(std::size_t) writeIndex] = input * feedbackGain;

        if (++writeIndex == capacity())
            writeIndex = 0;

        return lastOutput;
    }

    // The sample written `distance` ticks ago (1 = the newest), distance in
    // 1 .. capacity.
    float tap (int distance) const noexcept
    {
        auto r = writeIndex - distance;
        if (r < 0)
            r += capacity();
        return buffer[(std::size_t) r];
    }

    std::vector<float> buffer;
    int writeIndex = 0;
    float feedbackGain = 1.0f;
    float lastOutput = 0.0f;
    float delayLength = 1.0f;
};
