/*
 * Loads a constant test sample into a sampler slot, first making a new zone when the slot's first
 * one is taken.
 */
#include "support/MultisampleSlot.h"

#include "core/PyxAudioProcessor.h"
#include "support/SamplerZones.h"

namespace pyx::test
{
int addLoadedZone (PyxAudioProcessor& processor, int slotIndex, const juce::File& file, int frames,
                   const juce::StringPairArray& metadata)
{
    auto& slot = processor.synth.samplerSlots[(size_t) slotIndex];
    auto& patch = processor.samplerOscData[(size_t) slotIndex];
    auto zone = 0;

    // The slot must already hold a zone. While that one has no table, the index stays 0 and
    // nothing is added.
    if (slot.zones.getFirst()->hasTable())
    {
        slot.addZone();
        zone = slot.zones.size() - 1;
        // The patch data and the processor's parameters get the zone too, to stay in step with the
        // slot.
        patch.addedZones.push_back (std::make_unique<SamplerZoneParameters>());
        processor.createSamplerZoneParameters (slotIndex, zone);
    }

    auto table = makeSampleTable (file, std::vector<float> ((size_t) frames, 0.25f), 44100.0, metadata);
    slot.setSamplerTable (zone, table);
    return zone;
}
} // namespace pyx::test
