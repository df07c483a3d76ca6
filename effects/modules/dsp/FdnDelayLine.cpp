#include "effects/modules/dsp/FdnDelayLine.h"

#include <algorithm>

void FdnDelayLine::prepare (int n)
{
    if (n > capacity())
        buffer.resize ((size_t) n);

    std::fill (buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
    lastOutput = 0.0f;
    setLength (delayLength);
}
