/*
 * Records one sub table path per oscillator, padding the list up to the index first.
 */
#include "engine/PyxSynth.h"

void PyxSynth::setSubOscTable (int oscIndex, const juce::String& path)
{
    jassert (oscIndex >= 0 && oscIndex < 3);

    if (subOscFiles[oscIndex] == path)
        return;

    while (subOscFiles.size() <= oscIndex)
        subOscFiles.add ({});

    subOscFiles.set (oscIndex, path);
}
