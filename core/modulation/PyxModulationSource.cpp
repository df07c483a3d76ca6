#include "core/modulation/PyxModulationSource.h"

PyxModulationSource::PyxModulationSource (const juce::String& id, const juce::String& display, bool global)
    : ModulationDescription (id, display, global)
{
}

void PyxModulationSource::prepare (int maximumBlockSize, double)
{
    // Zeroed: an evaluator may add a source that has not rendered yet (a
    // global one connected between the processor's pass and a voice's).
    if (buffer.getNumSamples() < maximumBlockSize)
        buffer.setSize (1, maximumBlockSize, false, true);
}

void PyxModulationSource::renderSample (int index)
{
    render (buffer.getWritePointer (0), index, 1);
}

void PyxModulationSource::renderAgain (float* destination, int startSample, int numSamples)
{
    render (destination, startSample, numSamples);
}
