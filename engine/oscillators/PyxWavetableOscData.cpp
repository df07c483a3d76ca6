/*
 * Grows the common and the wavetable block buffers, judging its own set by the length of morph
 * alone.
 */
#include "engine/oscillators/PyxWavetableOscData.h"

void PyxWavetableOscData::prepare (int numSamples, bool clear)
{
    PyxOscData::prepare (numSamples, true);

    if (morph.getNumSamples() >= numSamples)
        return;

    resizeBlockBuffers ({ &morph, &phase, &pulseWidth, &sync, &detune, &shape, &subLevel, &width, &fmAmount, &fmWork },
                        numSamples, clear);
}
