#include "effects/modules/dsp/AllPassFilter.h"

#include "core/dsp/Float4.h"

#include <algorithm>

void AllPassFilter::setSize (int n)
{
    prepare (n);
    delayedGain = 1.0f;
    ready = ! buffer.empty();
}

// The block runs in stretches in which neither the read nor the write point
// wraps and no read reaches a sample written within the stretch (at most
// delaySamples long; a delay of 0 reads each slot before overwriting it). Each
// stretch is then independent sample by sample and runs four at a time.
void AllPassFilter::processBlock (float* samples, int numSamples) noexcept
{
    using pyx::simd::Float4;

    if (! ready)
        return;

    const auto size = capacity();
    auto* ring = buffer.data();
    const Float4 g (gain), weight (delayedGain);

    for (int done = 0; done < numSamples;)
    {
        auto r = writeIndex - delaySamples;
        if (r < 0)
            r += size;

        auto n = std::min ({ numSamples - done, size - writeIndex, size - r });
        if (delaySamples > 0)
            n = std::min (n, (int) delaySamples);

        auto* x = samples + done;
        const auto* read = ring + r;
        auto* write = ring + writeIndex;
        int i = 0;

        for (; i + 4 <= n; i += 4)
        {
            const auto d = Float4::load (read + i);
            const auto v = Float4::load (x + i) - g * d;
            v.store (write + i);
            (g * v + weight * d).store (x + i);
        }

        for (; i < n; ++i)
        {
            const auto d = read[i];
            const auto v = x[i] - gain * d;
            write[i] = v;
            x[i] = gain * v + delayedGain * d;
        }

        writeIndex += n;
        if (writeIndex == size)
            writeIndex = 0;
        done += n;
    }
}
