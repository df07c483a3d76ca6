/*
 * Grows a slot's four block buffers together, so resonance's length stands for all four.
 */
#include "engine/filters/FilterSlotData.h"

#include "engine/oscillators/PyxOscData.h"

void FilterSlotData::ensureSize (int numSamples)
{
    if (resonance.getNumSamples() >= numSamples)
        return;

    resizeBlockBuffers ({ &cutoff, &resonance, &envelopeAmount, &gain }, numSamples, true);
}
