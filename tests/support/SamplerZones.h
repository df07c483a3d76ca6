#pragma once

#include "samples/patches/MultiSamplePatchRecord.h"
#include "samples/zones/PyxSamplerOscData.h"

#include <vector>

class PyxAudioProcessor;

namespace pyx::test
{
// Fills a zone's block data for blockSize samples the way the processor does
// with every parameter at rest: unit gain, centred, untuned, into filter
// slot 1, the whole sample, no high-pass, every key and velocity, root key
// 60, key-tracked, each note from the window's start.
void fillZoneAtRest (PyxSamplerOscData& zone, int blockSize, bool loop = true);

// Writes the samples as a mono file (44.1 kHz unless given) and decodes it.
PyxSamplerTable::Ptr makeSampleTable (const juce::File& file, const std::vector<float>& samples,
                                      double sampleRate = 44100.0, const juce::StringPairArray& metadata = {});

// "Loop0Start"/"Loop0End" metadata for a WAV file.
juce::StringPairArray loopMetadata (int start, int end);

// A patch zone playing the file on lowKey..highKey at rootKey, excluded
// when the file is missing.
MultiSamplePatchRecord::Zone patchZone (const juce::File& file, int lowKey, int highKey, int rootKey);

// Replaces the zones of a sampler slot with one zone per name, each a short
// mono file folder/<name>.wav (a name may hold a sub-folder) at its root key
// and covering every key, shown in the order given; waits until they have
// decoded and returns whether they did.
bool loadNamedZones (PyxAudioProcessor& processor, int slot, const juce::File& folder,
                     const juce::StringArray& names, const std::vector<int>& rootKeys);
} // namespace pyx::test
