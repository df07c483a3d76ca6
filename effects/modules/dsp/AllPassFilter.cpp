#include "effects/modules/dsp/AllPassFilter.h"

#include <algorithm>

void AllPassFilter::setSize (int n)
{
    if (n > capacity())
        buffer.resize ((size_t) n);

    clear();
    delayedGain = 1.0f;
    ready = ! buffer.empty();
}

void AllPassFilter::clear() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
}
