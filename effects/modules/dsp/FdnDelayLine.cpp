/*
 * Readies a tank's delay line.
 */
#include "effects/modules/dsp/FdnDelayLine.h"

void FdnDelayLine::prepare (int n)
{
    SampleRing::prepare (n);
    lastOutput = 0.0f;
    // Lifts a length that an empty ring had clamped to 0.
    setLength (delayLength);
}
