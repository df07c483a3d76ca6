/*
 * Sizes an oscillator's block buffers, growing all four together when gain is too short, so gain's
 * length has to stand for the other three.
 */
#include "engine/oscillators/PyxOscData.h"

void resizeBlockBuffers (std::initializer_list<juce::AudioBuffer<float>*> buffers, int numSamples, bool clear)
{
    for (auto* buffer : buffers)
    {
        buffer->setSize (1, numSamples);

        if (clear)
            buffer->clear(); // does nothing to a buffer marked clear
    }
}

void PyxOscData::prepare (int numSamples, bool clear)
{
    if (gain.getNumSamples() >= numSamples)
        return;

    resizeBlockBuffers ({ &gain, &pan, &tuningRatio, &filterRouting }, numSamples, clear);
}
