/*
 * Resets the echo ring and its running sums.
 */
#include "effects/modules/delay/SmoothedDelayLine.h"

#include <algorithm>

void SmoothedDelayLine::prepare (int newLength, int newWindow)
{
    length = std::max (1, newLength);
    window = std::clamp (newWindow, 1, length);
    ring.assign ((std::size_t) length, 0.0f);
    history.assign ((std::size_t) length, 0.0);
    writeIndex = 0;
    fractionSum = 0.0;
    // Reapplies the stored delay, whose fraction is relative to the new length.
    setDelay (delay);
}
