/*
 * Prepares sampler zones at three levels: block data filled by hand, a single decoded table, and
 * zones loaded into a processor's slot. The first two finish before they return. Loading into a
 * slot completes while the message loop runs, so loadNamedZones waits for it.
 */
#include "support/SamplerZones.h"

#include "support/TestAudioFiles.h"

#include "core/PyxAudioProcessor.h"
#include "support/MessageLoop.h"


namespace pyx::test
{
void fillZoneAtRest (PyxSamplerOscData& zone, int blockSize, bool loop)
{
    // Has to come before the fills, which write blockSize samples into the zone's buffers.
    zone.prepare (blockSize, true);

    const auto fill = [blockSize] (juce::AudioBuffer<float>& buffer, float value)
    {
        // Fills channel 0 alone; other channels keep what they hold.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, blockSize);
    };

    fill (zone.gain, 1.0f);
    fill (zone.pan, 0.5f);
    fill (zone.tuningRatio, 1.0f);
    fill (zone.filterRouting, 0.0f);
    fill (zone.hiPassCutoff, 0.0f);
    fill (zone.start, 0.0f);
    fill (zone.end, 1.0f);
    fill (zone.loopStart, 0.0f);
    fill (zone.crossfade, 0.0f);
    zone.keyTrackAmount = 1.0f;
    zone.velocityAmount = 0.0f;
    zone.loop = loop;
    zone.retrigger = true;
}

PyxSamplerTable::Ptr makeSampleTable (const juce::File& file, const std::vector<float>& samples, double sampleRate,
                                      const juce::StringPairArray& metadata)
{
    // The samples become the one channel of the file, which must be on disk before the table loads
    // it.
    writeAudioFile (file, { samples }, metadata, sampleRate);
    PyxSamplerTable::Ptr table (new PyxSamplerTable (file));
    table->load();
    return table;
}

juce::StringPairArray loopMetadata (int start, int end)
{
    juce::StringPairArray metadata;
    metadata.set ("NumSampleLoops", "1");
    // Type 0 is a plain forward loop in a WAV sampler chunk.
    metadata.set ("Loop0Type", "0");
    metadata.set ("Loop0Start", juce::String (start));
    metadata.set ("Loop0End", juce::String (end));
    return metadata;
}

MultiSamplePatchRecord::Zone patchZone (const juce::File& file, int lowKey, int highKey, int rootKey)
{
    MultiSamplePatchRecord::Zone zone;
    zone.path = file.getFullPathName();
    // A missing file still gives a complete zone, with its path and keys, that is marked as
    // excluded.
    zone.excluded = ! file.existsAsFile();
    zone.lowKey = lowKey;
    zone.highKey = highKey;
    zone.rootKey = rootKey;
    return zone;
}
bool loadNamedZones (PyxAudioProcessor& processor, int slot, const juce::File& folder,
                     const juce::StringArray& names, const std::vector<int>& rootKeys)
{
    MultiSamplePatchRecord patch;

    for (int i = 0; i < names.size(); ++i)
    {
        MultiSamplePatchRecord::Zone zone;
        const auto file = folder.getChildFile (names[i] + ".wav");
        file.getParentDirectory().createDirectory();
        zone.path = writeMonoFile (file, ramp (16)).getFullPathName();
        // Matched to names by index, so rootKeys needs at least as many entries as names.
        zone.rootKey = rootKeys[(size_t) i];
        patch.zones.push_back (zone);
    }

    processor.synth.loadMultiSampleIntoSlot (patch, slot, {}, true);
    auto& data = processor.synth.samplerSlots[(size_t) slot];
    // Compares the loaded count with the number of names, so one zone that fails to load makes the
    // wait end without success.
    return runMessageLoopUntil ([&] { return data.getNumLoadedZones() == names.size(); });
}
} // namespace pyx::test
