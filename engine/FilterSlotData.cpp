/*
 * Grows a slot's four block buffers together, taking the resonance buffer's length as the measure.
 */
#include "engine/FilterSlotData.h"

#include "engine/PyxOscData.h"

void FilterSlotData::ensureSize (int numSamples)
{
    if (resonance.getNumSamples() >= numSamples)
        return;

    resizeBlockBuffers ({ &cutoff, &resonance, &envelopeAmount, &gain }, numSamples, true);
}
