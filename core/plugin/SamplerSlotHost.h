#pragma once

#include "core/parameters/sections/SamplerOscParameters.h"

namespace juce
{
class AudioProcessor;
}

// What the sampler slot loaders use of the processor that owns the
// synthesiser: each slot's zone parameters, the creation of an added zone's
// parameters (never host parameters) and the processor itself, whose audio
// processing they suspend while they rebuild a slot. Message thread.
class SamplerSlotHost
{
public:
    virtual ~SamplerSlotHost() = default;

    virtual MultiSamplePatchData& getSamplerSlotParameters (int slot) = 0;
    virtual void createSamplerZoneParameters (int slot, int zone) = 0;
    virtual juce::AudioProcessor& getAudioProcessor() = 0;
};
