#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/sections/MixerChannelParameters.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class BoolParameter;
class IntParameter;
class FloatParameterMod;

// The parameters of one zone of a sampler slot: its mixer channel with the
// channel's ramps, the zone's play window and loop, and its key, velocity and
// root-key numbers. The pointers do not own their parameters; see
// MultiSamplePatchData for who does.
//
// The field order is the order of creation.
struct SamplerZoneParameters
{
    MixerChannelParameters mixer;
    MixerChannelRamps mixerRamps;

    FloatParameterMod* hiPass = nullptr;
    FloatParameterMod* start = nullptr;
    FloatParameterMod* end = nullptr;
    FloatParameterMod* loopStart = nullptr;
    FloatParameterMod* xFade = nullptr;
    BoolParameter* reverse = nullptr;
    BoolParameter* loop = nullptr;
    bool zoneReady = false; // the parameters exist; the block processing skips zones without them
    int namesNumber = -1;   // the zone number (samplerZoneNumber) its parameters' names carry
    bool rampsPrimed = false; // the block ramps have started at the values; a new zone's jump there
    IntParameter* highKey = nullptr;
    IntParameter* lowKey = nullptr;
    IntParameter* highVel = nullptr;
    IntParameter* lowVel = nullptr;
    IntParameter* rootKey = nullptr;

    BlockRamp hiPassRamp;
    BlockRamp startRamp;
    BlockRamp endRamp;
    BlockRamp loopStartRamp;
    BlockRamp xFadeRamp;

    // The loop point derived from start, end and loop start (normalised, like them).
    float loopPosition = 0.0f;
};

// The zone's 13 modulatable parameters, the modulation destinations a voice
// registers for it: oscGain, pan, oscGainEnv, filter, velocity, keyTrack,
// pitchCoarse, pitchFine, hiPass, start, end, loopStart, xFade. Null for a
// zone whose parameters do not exist yet.
std::array<FloatParameterMod*, 13> getModulatableParameters (const SamplerZoneParameters& zone);

// The zone parameters of one sampler slot. The slot's first zone is the
// sampler oscillator itself: its mixer channel and its first seven sampler
// parameters are host parameters and belong to the processor, while its five
// key, velocity and root-key parameters are never registered and belong to
// this record. Zones that a multisample adds register nothing; this record
// owns all 36 of their parameters.
struct MultiSamplePatchData
{
    MultiSamplePatchData() = default;
    ~MultiSamplePatchData();

    // Deletes the added zones with their parameters, last first.
    void clearZones();
    // Appends empty records (their parameters not created yet) until there
    // are at least count, and at least one.
    void addZoneRecords (int count);

    // The record of zone zoneIndex, or nullptr when the slot has none.
    SamplerZoneParameters* findZoneRecord (int zoneIndex);

    // The parameters zone zoneIndex plays with: the first zone's for 0 and for
    // any index without an added record of its own.
    SamplerZoneParameters& getZoneParameters (int zoneIndex);

    juce::String name;
    SamplerZoneParameters firstZone;
    std::vector<std::unique_ptr<SamplerZoneParameters>> addedZones; // entry k - 1 is zone k
    // Held while the message thread changes the list of added zones; a
    // walk of the list on another thread takes it, or passes when it cannot.
    juce::CriticalSection zonesLock;

    JUCE_DECLARE_NON_COPYABLE (MultiSamplePatchData)
};

// Gives the modulation destinations of a zone that moved to another place
// (its record moved, with its parameters) the names a zone made at zone
// zoneIndex of slot slotIndex carries, so that a connection made by name
// finds the zone that plays there. Returns each identifier that changed,
// the old one first. The parameter identifiers stay: an added zone's are
// never host parameters and nothing looks them up.
std::vector<std::pair<juce::String, juce::String>> renameZoneDestinations (SamplerZoneParameters& zone, int slotIndex,
                                                                           int zoneIndex);

// The number that names a zone's parameters: a slot's first zone carries the
// slot index, an added zone slot × 1000 + zone. The first slot's added zones
// use the block after the last slot's, since its own block would reuse the
// numbers of the other slots' first zones.
int samplerZoneNumber (int slotIndex, int zoneIndex);
