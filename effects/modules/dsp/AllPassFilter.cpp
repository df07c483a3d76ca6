#include "effects/modules/dsp/AllPassFilter.h"

#include <algorithm>

void AllPassFilter::setSize (int n)
{
    if (n > capacity())
        buffer.resize ((size_t) n);

    std::fill (buffer.begin(), buffer.end(), 0.0f);
    delayedGain = 1.0f;
    writeIndex = 0;
    ready = ! buffer.empty();
}
