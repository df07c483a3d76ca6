#include "core/parameters/sections/SamplerOscParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"

namespace
{
constexpr int numSamplerSlots = pyx::layout::samplerSlots;
constexpr int zoneNumbersPerSlot = 1000;

// The zone's play window and high-pass: continuous, modulated per voice.
struct WindowParameterRow
{
    const char* key;
    const char* word;
    float minimum, maximum, defaultValue;
    const char* label;
    float skewCentre;   // 0 keeps the range linear
    bool meta;
    bool coupled;       // the processor keeps start, end and loop start consistent
    FloatParameterMod* SamplerZoneParameters::*field;
};

const WindowParameterRow windowRows[] = {
    { "hiPass",    "HiPass",    0.0f, 20000.0f, 0.0f,   "Hz", 300.0f, false, false, &SamplerZoneParameters::hiPass },
    { "start",     "Start",     0.0f, 100.0f,   0.0f,   "%",  0.0f,   true,  true,  &SamplerZoneParameters::start },
    { "end",       "End",       0.0f, 100.0f,   100.0f, "%",  0.0f,   true,  true,  &SamplerZoneParameters::end },
    { "loopStart", "LoopStart", 0.0f, 100.0f,   0.0f,   "%",  0.0f,   false, true,  &SamplerZoneParameters::loopStart },
    { "xFade",     "xFade",     0.0f, 100.0f,   0.0f,   "%",  0.0f,   false, false, &SamplerZoneParameters::xFade },
};

struct SwitchParameterRow
{
    const char* key;
    const char* word;
    bool defaultOn;
    BoolParameter* SamplerZoneParameters::*field;
};

const SwitchParameterRow switchRows[] = {
    { "reverse", "Reverse", false, &SamplerZoneParameters::reverse },
    { "loop",    "Loop",    true,  &SamplerZoneParameters::loop },
};

// Plain note and velocity numbers over 0 .. 127; never host parameters.
struct RangeParameterRow
{
    const char* key;
    const char* word;
    int defaultValue;
    IntParameter* SamplerZoneParameters::*field;
};

const RangeParameterRow rangeRows[] = {
    { "highKey", "HighKey", 127, &SamplerZoneParameters::highKey },
    { "lowKey",  "LowKey",  0,   &SamplerZoneParameters::lowKey },
    { "highVel", "HighVel", 127, &SamplerZoneParameters::highVel },
    { "lowVel",  "LowVel",  0,   &SamplerZoneParameters::lowVel },
    { "rootKey", "rootKey", 60,  &SamplerZoneParameters::rootKey },
};

// The texts that name one zone's parameters.
struct ZoneNames
{
    juce::String idSuffix;         // "SamplerOsc" + m
    juce::String displayPrefix;    // "Sampler " + (m + 4) + " ": the sampler slots follow the three main oscillators
    juce::String modulationPrefix; // "Sampler " + (m + 1) + " "
};

ZoneNames makeZoneNames (int slotIndex, int zoneIndex)
{
    const int m = samplerZoneNumber (slotIndex, zoneIndex);
    return { "SamplerOsc" + juce::String (m),
             "Sampler " + juce::String (m + 4) + " ",
             "Sampler " + juce::String (m + 1) + " " };
}

template <typename Row, size_t numRows>
void deleteParameters (SamplerZoneParameters& zone, const Row (&rows)[numRows])
{
    for (const auto& row : rows)
    {
        delete (zone.*row.field);
        zone.*row.field = nullptr;
    }
}

void deleteAddedZoneParameters (SamplerZoneParameters& zone)
{
    deleteMixerChannelParameters (zone.mixer);
    deleteParameters (zone, windowRows);
    deleteParameters (zone, switchRows);
    deleteParameters (zone, rangeRows);
}
} // namespace

int samplerZoneNumber (int slotIndex, int zoneIndex)
{
    if (zoneIndex == 0)
        return slotIndex;

    const int block = slotIndex == 0 ? numSamplerSlots : slotIndex;
    return block * zoneNumbersPerSlot + zoneIndex;
}

std::array<FloatParameterMod*, 13> getModulatableParameters (const SamplerZoneParameters& zone)
{
    const auto& c = zone.mixer;
    return { c.oscGain, c.pan, c.oscGainEnv, c.filter, c.velocity, c.keyTrack, c.pitchCoarse, c.pitchFine,
             zone.hiPass, zone.start, zone.end, zone.loopStart, zone.xFade };
}

//==============================================================================
MultiSamplePatchData::~MultiSamplePatchData()
{
    clearZones();
    deleteParameters (firstZone, rangeRows);
}

void MultiSamplePatchData::clearZones()
{
    const juce::ScopedLock sl (zonesLock);

    while (! addedZones.empty())
    {
        if (auto& zone = addedZones.back())
            deleteAddedZoneParameters (*zone);

        addedZones.pop_back();
    }

    std::vector<std::unique_ptr<SamplerZoneParameters>>().swap (addedZones);
}

void MultiSamplePatchData::addZoneRecords (int count)
{
    const juce::ScopedLock sl (zonesLock);

    while (juce::jmax (1, (int) addedZones.size()) < count)
        addedZones.push_back (std::make_unique<SamplerZoneParameters>());
}

SamplerZoneParameters* MultiSamplePatchData::findZoneRecord (int zoneIndex)
{
    if (zoneIndex == 0)
        return &firstZone;

    if (zoneIndex < 1 || zoneIndex > (int) addedZones.size())
        return nullptr;

    return addedZones[(size_t) zoneIndex - 1].get();
}

SamplerZoneParameters& MultiSamplePatchData::getZoneParameters (int zoneIndex)
{
    auto* zone = findZoneRecord (zoneIndex);
    return zone != nullptr ? *zone : firstZone;
}

//==============================================================================
void PyxAudioProcessor::createSamplerOscParameters (MultiSamplePatchData& slot, int slotIndex, int zoneIndex, bool registerWithHost)
{
    auto* zone = slot.findZoneRecord (zoneIndex);

    if (zone == nullptr)
    {
        jassertfalse; // the caller adds the zone's record before it asks for its parameters
        return;
    }

    const auto names = makeZoneNames (slotIndex, zoneIndex);
    createMixerChannelParameters (zone->mixer, names.displayPrefix, names.idSuffix,
                                  names.displayPrefix, names.modulationPrefix, registerWithHost);

    for (const auto& row : windowRows)
    {
        const auto displayName = names.displayPrefix + row.word;
        auto* parameter = new FloatParameterMod (row.key + names.idSuffix, displayName,
                                                 names.modulationPrefix + row.word, displayName, row.label,
                                                 row.minimum, row.maximum, row.defaultValue, true);
        zone->*row.field = parameter;

        if (row.skewCentre > 0.0f)
            parameter->setSkewForCentre (row.skewCentre);

        parameter->meta = row.meta;

        if (row.coupled)
            parameter->addListener (this);
    }

    for (const auto& row : switchRows)
        zone->*row.field = new BoolParameter (row.key + names.idSuffix, names.displayPrefix + row.word, row.defaultOn);

    zone->loopPosition = 0.0f;

    for (const auto& row : rangeRows)
        zone->*row.field = new IntParameter (row.key + names.idSuffix, names.displayPrefix + row.word,
                                             0, 127, row.defaultValue, 1, {});

    zone->zoneReady = true;

    if (! registerWithHost)
        return;

    for (const auto& row : windowRows)
        addParameter (zone->*row.field);

    for (const auto& row : switchRows)
        addParameter (zone->*row.field);
}
