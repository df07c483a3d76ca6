/*
 * Sizes, silences and rewinds the sample ring.
 */
#include "effects/modules/dsp/SampleRing.h"

#include <algorithm>

void SampleRing::prepare (int n)
{
    if (n > capacity())
        buffer.resize ((std::size_t) n);

    // resize zeroes only the added samples; older ones would still sound.
    clear();
}

void SampleRing::clear() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
}
