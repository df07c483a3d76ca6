#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

// A Schroeder all-pass on a ring of samples, the diffuser of the reverbs. The
// owner sizes it in its prepare step and then writes the delay, gain and
// delayed-sample weight directly between ticks, keeping delaySamples inside
// 0 .. capacity - 1. Audio thread only; only setSize allocates.
class AllPassFilter
{
public:
    virtual ~AllPassFilter() = default;

    // Makes room for at least n samples (a smaller request keeps the larger
    // ring), silences the whole ring, rewinds it and sets delayedGain to 1.
    void setSize (int n);

    // Silences the ring and rewinds it.
    void clear() noexcept;

    int capacity() const noexcept { return (int) buffer.size(); }

    // Clamps d into the ring and makes it the delay.
    void setDelay (int d) noexcept { delaySamples = d < 0 ? 0 : (d >= capacity() ? capacity() - 1 : d); }

    // One plain tick; 0 before the first setSize.
    float processSample (float x) noexcept
    {
        if (! ready)
            return 0.0f;

        auto r = writeIndex - delaySamples;
        if (r < 0)
            r += capacity();

        const auto d = buffer[(std::size_t) r];
        const auto v = x - gain * d;
        buffer[(std::size_t) writeIndex] = v;

        if (++writeIndex == capacity())
            writeIndex = 0;

        return gain * v + delayedGain * d;
    }

    // Ticks numSamples in place; a filter that is not ready leaves them alone.
    void processBlock (float* samples, int numSamples) noexcept
    {
        if (ready)
            for (int i = 0; i < numSamples; ++i)
                samples[i] = processSample (samples[i]);
    }

    int32_t delaySamples = 0;
    int32_t writeIndex = 0;
    float gain = 0.0f;
    float delayedGain = 0.0f;
    bool ready = false;

protected:
    std::vector<float> buffer;
};

// An all-pass whose read point a modulation input moves, read with
// three-point interpolation. A modulation m moves the read point to
// delaySamples + 1 - modulationDepth * m samples behind the write position;
// owners keep depth and m such that the read stays within one wrap.
class ModulatedAllPassFilter : public AllPassFilter
{
public:
    float processSampleModulated (float x, float m) noexcept
    {
        if (! ready)
            return 0.0f;

        const auto size = capacity();
        auto p = (double) ((float) (writeIndex - delaySamples) + (float) modulationDepth * m);
        if (p >= size)
            p -= size;
        if (p < 0.0)
            p += size;

        const auto i = (int) p;
        const auto f = p - i;
        const auto c0 = (float) (0.5 * f * (1.0 + f));
        const auto c1 = (float) ((1.0 + f) * (1.0 - f));
        const auto c2 = (float) (-0.5 * f * (1.0 - f));
        const auto i1 = i - 1 < 0 ? i - 1 + size : i - 1;
        const auto i2 = i - 2 < 0 ? i - 2 + size : i - 2;

        const auto d = c0 * buffer[(std::size_t) i] + c1 * buffer[(std::size_t) i1] + c2 * buffer[(std::size_t) i2];
        const auto v = x - gain * d;
        buffer[(std::size_t) writeIndex] = v;

        if (++writeIndex == size)
            writeIndex = 0;

        return gain * v + d;
    }

    int32_t modulationDepth = 0;
};
