#pragma once

#include <cstddef>
#include <vector>

// The echo line of the delays: a mono ring read at a fractional delay that
// is the moving average of the delays given over the last averaging window
// (kept in constant time by a history of running sums), with three-point
// interpolation. Per sample: setDelay, read, then write. Audio thread only;
// only prepare allocates.
class SmoothedDelayLine
{
public:
    // A ring of `length` samples averaged over `window` writes, silenced.
    void prepare (int length, int window);

    // Delays below one sample act as one, beyond the ring as the whole ring.
    void setDelay (double samples) noexcept
    {
        delay = samples;
        delayFraction = (samples < 1.0 ? 1.0 : (samples > length ? (double) length : samples)) / length;
    }

    float read() const noexcept
    {
        auto back = writeIndex - window;
        if (back < 0)
            back += length;

        const auto d = (float) (length / window) * (float) (fractionSum - history[(std::size_t) back]);
        auto p = (float) writeIndex - d;
        while (p < 0.0f)
            p += (float) length;
        while (p >= (float) length)
            p -= (float) length;

        const auto i = (int) p;
        const auto t = p - (float) i;
        return at (i) * t * (t + 1.0f) * 0.5f + at (i - 1) * (1.0f + t) * (1.0f - t) - at (i - 2) * t * (1.0f - t) * 0.5f;
    }

    void write (float sample) noexcept
    {
        fractionSum += delayFraction;
        history[(std::size_t) writeIndex] = fractionSum;
        ring[(std::size_t) writeIndex] = sample;
        if (++writeIndex == length)
            writeIndex = 0;
    }

    int getLength() const noexcept { return length; }

private:
    float at (int index) const noexcept { return ring[(std::size_t) (index < 0 ? index + length : index)]; }

    int length = 1, window = 1, writeIndex = 0;
    double delay = 0.0, delayFraction = 0.0, fractionSum = 0.0;
    std::vector<float> ring { 0.0f };
    std::vector<double> history { 0.0 };
};
