/*
 * Builds, names, renames and deletes the parameters of sampler zones. Static tables describe the
 * window, switch and range parameters, and their member pointers let the same rows drive creation,
 * registration and deletion. A zone's record must be added to its slot before its parameters are
 * created; creation stores the zone number used in the names, and renaming later compares against
 * that number when a zone has moved. Ownership splits by zone: registered parameters go to the
 * processor, the others are deleted by the slot's record.
 */
#include "core/parameters/sections/SamplerOscParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"

namespace
{
constexpr int numSamplerSlots = pyx::layout::samplerSlots;
// Zone indices within a slot must stay below this number, or an added zone would take a number
// from the next slot's block.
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

// Row order matters: the parameters are created and registered in this sequence. The skew centre
// of 300 puts 300 Hz at the middle of the high-pass control's travel, although its range runs to
// 20000 Hz.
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

// The defaults cover the full key and velocity range, so a new zone is not restricted until these
// are changed.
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

ZoneNames makeZoneNames (int zoneNumber)
{
    return { "SamplerOsc" + juce::String (zoneNumber),
             "Sampler " + juce::String (zoneNumber + 4) + " ",
             "Sampler " + juce::String (zoneNumber + 1) + " " };
}

// A name that starts with prefix or ends with suffix, given the other pair.
juce::String swapZoneToken (const juce::String& name, const juce::String& prefix, const juce::String& newPrefix,
                            const juce::String& suffix, const juce::String& newSuffix)
{
    // The prefixes end in a space, which keeps "Sampler 1 " from matching a name that begins with
    // "Sampler 10 ". The prefix is tried first, and at most one replacement is made.
    if (prefix.isNotEmpty() && name.startsWith (prefix))
        return newPrefix + name.substring (prefix.length());

    // Callers pass an empty suffix when only the prefix applies; the check keeps that from
    // counting as a match. A name that fits neither pattern is returned unchanged.
    if (suffix.isNotEmpty() && name.endsWith (suffix))
        return name.dropLastCharacters (suffix.length()) + newSuffix;

    return name;
}

template <typename Row, size_t numRows>
void deleteParameters (SamplerZoneParameters& zone, const Row (&rows)[numRows])
{
    // Deleting a null pointer does nothing, so this also works for a record whose parameters were
    // never created. Clearing the field makes a second call harmless.
    for (const auto& row : rows)
    {
        delete (zone.*row.field);
        zone.*row.field = nullptr;
    }
}

// Only for zones whose parameters were not registered. The first zone must not come here, because
// the processor owns its mixer channel, window and switch parameters.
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

    // For example, zone 3 of slot 2 gets 2003, while zone 3 of slot 0 gets numSamplerSlots * 1000
    // + 3. Without that substitution, slot 0's zone 1 would get number 1, which already names slot
    // 1's first zone.
    const int block = slotIndex == 0 ? numSamplerSlots : slotIndex;
    return block * zoneNumbersPerSlot + zoneIndex;
}

std::vector<std::pair<juce::String, juce::String>> renameZoneDestinations (SamplerZoneParameters& zone, int slotIndex,
                                                                           int zoneIndex)
{
    const auto number = samplerZoneNumber (slotIndex, zoneIndex);
    std::vector<std::pair<juce::String, juce::String>> renamed;

    // Nothing to rename when the parameters do not exist, have no recorded number or already carry
    // the right one; the caller then gets an empty list.
    if (! zone.zoneReady || zone.namesNumber < 0 || zone.namesNumber == number)
        return renamed;

    // Every name is built from these three: an identifier begins with the
    // modulation prefix or ends with the identifier suffix, a display name
    // begins with the display prefix.
    const auto from = makeZoneNames (zone.namesNumber), to = makeZoneNames (number);

    // Moving from number 1001 to 1002 turns a start identifier "Sampler 1002 Start" into "Sampler
    // 1003 Start", and its display name "Sampler 1005 Start" into "Sampler 1006 Start".
    for (auto* destination : getModulatableParameters (zone))
    {
        if (destination == nullptr)
            continue;

        // Copied before the field is overwritten, since the old identifier is needed for the
        // comparison and the returned pair.
        const auto oldId = destination->idName;
        destination->idName = swapZoneToken (oldId, from.modulationPrefix, to.modulationPrefix, from.idSuffix, to.idSuffix);
        destination->displayName = swapZoneToken (destination->displayName, from.displayPrefix, to.displayPrefix, {}, {});

        if (destination->idName != oldId)
            renamed.emplace_back (oldId, destination->idName);
    }

    // Recorded so that the next move starts from the names the zone now carries.
    zone.namesNumber = number;
    return renamed;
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
    // Of the first zone, only the range parameters are deleted here; deleting the registered ones
    // too would free them twice.
    deleteParameters (firstZone, rangeRows);
}

void MultiSamplePatchData::clearZones()
{
    const juce::ScopedLock sl (zonesLock);

    while (! addedZones.empty())
    {
        // The parameters must go before the record, because the record holds plain pointers and
        // its own destruction would not delete them.
        if (auto& zone = addedZones.back())
            deleteAddedZoneParameters (*zone);

        addedZones.pop_back();
    }

    // Swapping with an empty temporary also releases the vector's capacity, which popping the
    // entries leaves allocated.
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

    // Zone 0 lives outside the vector, so zone 1 is entry 0.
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

    // The record must not already hold parameters: the pointers below are overwritten without
    // deleting what they pointed to.
    zone->namesNumber = samplerZoneNumber (slotIndex, zoneIndex);
    const auto names = makeZoneNames (zone->namesNumber);
    createMixerChannelParameters (zone->mixer, names.displayPrefix, names.idSuffix,
                                  names.displayPrefix, names.modulationPrefix, registerWithHost);

    for (const auto& row : windowRows)
    {
        const auto displayName = names.displayPrefix + row.word;
        auto* parameter = new FloatParameterMod (row.key + names.idSuffix, displayName,
                                                 names.modulationPrefix + row.word, displayName, row.label,
                                                 row.minimum, row.maximum, row.defaultValue, true);
        zone->*row.field = parameter;

        // A centre of 0 would not be a usable skew point, so those rows are left linear.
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

    // Set after the pointers are filled, because code that checks this flag goes on to use them.
    zone->zoneReady = true;

    if (! registerWithHost)
        return;

    // Only registered zones reach this point. The five window parameters go to the processor
    // first, then reverse and loop; the range parameters are left out and stay with the slot's
    // record.
    for (const auto& row : windowRows)
        addParameter (zone->*row.field);

    for (const auto& row : switchRows)
        addParameter (zone->*row.field);
}
