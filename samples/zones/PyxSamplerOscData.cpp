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

// The file is looked at before the lock, which the audio thread takes.
int PyxSamplerOscData::swapTable (PyxSamplerTable::Ptr& newTable)
{
    const auto file = newTable != nullptr ? newTable->getLoadedFile() : juce::File();
    const bool loaded = file != juce::File() && file.existsAsFile();

    const juce::ScopedLock sl (lock);
    std::swap (table, newTable);
    return (loaded ? 1 : 0) - (loadedSample.exchange (loaded) ? 1 : 0);
}

bool PyxSamplerOscData::hasTable() const
{
    const juce::ScopedLock sl (lock);
    return table != nullptr;
}
