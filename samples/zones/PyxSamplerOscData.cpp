#include "samples/zones/PyxSamplerOscData.h"

void PyxSamplerOscData::prepare (int numSamples, bool clear)
{
    PyxOscData::prepare (numSamples, true);

    if (hiPassCutoff.getNumSamples() >= numSamples)
        return;

    for (auto* buffer : { &hiPassCutoff, &start, &end, &loopStart, &crossfade })
        buffer->setSize (1, numSamples);

    if (clear)
        hiPassCutoff.clear(); // the others are written before they are read
}

PyxSamplerTable::Ptr PyxSamplerOscData::getTable() const
{
    const juce::ScopedLock sl (lock);
    return table;
}

void PyxSamplerOscData::swapTable (PyxSamplerTable::Ptr& newTable)
{
    const juce::ScopedLock sl (lock);
    std::swap (table, newTable);
}

bool PyxSamplerOscData::hasTable() const
{
    const juce::ScopedLock sl (lock);
    return table != nullptr;
}
