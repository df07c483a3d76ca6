// The sampler slots of the synthesiser: loading single samples and
// multisample patches into them, installing sample tables the loader has
// decoded, and taking a slot's zones back out as a patch.

#include "engine/voice/PyxSynth.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/plugin/Folders.h"
#include "engine/oscillators/SamplerVoiceOsc.h"
#include "engine/voice/PyxVoiceBase.h"
#include "samples/patches/MultiSamplePatchSaving.h"
#include "samples/patches/PatchZoneLayouts.h"
#include "samples/patches/ZoneParameterValues.h"
#include "samples/zones/RootKeyFromFileName.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
// Keeps the host's audio callback out while a slot's zones change, and puts
// the previous suspension back afterwards.
class ScopedSuspension
{
public:
    explicit ScopedSuspension (SamplerSlotHost* host)
        : processor (host != nullptr ? &host->getAudioProcessor() : nullptr),
          wasSuspended (processor != nullptr && processor->isSuspended())
    {
        if (processor != nullptr)
            processor->suspendProcessing (true);
    }

    ~ScopedSuspension()
    {
        if (processor != nullptr)
            processor->suspendProcessing (wasSuspended);
    }

private:
    juce::AudioProcessor* processor;
    bool wasSuspended;
    JUCE_DECLARE_NON_COPYABLE (ScopedSuspension)
};

void setRange (PyxSamplerOscData& zone, int lowKey, int highKey, int lowVelocity, int highVelocity, int rootKey)
{
    zone.lowKey = lowKey;
    zone.highKey = highKey;
    zone.lowVelocity = lowVelocity;
    zone.highVelocity = highVelocity;
    zone.rootKey = rootKey;
}

void setPlayerRange (SamplerZonePlayer& player, const PyxSamplerOscData& zone)
{
    player.lowKey = zone.lowKey;
    player.highKey = zone.highKey;
    player.lowVelocity = zone.lowVelocity;
    player.highVelocity = zone.highVelocity;
    player.rootKey = zone.rootKey;
}

void setValue (PluginParameter* parameter, float value)
{
    if (parameter != nullptr)
        parameter->setValue (value);
}

// The rows of the zones a patch fills, in the order its routing ids give
// them: each zone asks for the row of its routing id (counted from
// firstRow; without one, the row of its own index), and the zones take the
// rows they already hold in the order of the rows they ask for. So the rows
// stay a permutation of the zones whatever ids a patch brings.
void placeInRows (PyxMultiSamplerOscData& slot, const std::vector<int>& targets, const MultiSamplePatchRecord& patch,
                  int firstRow)
{
    std::vector<int> rows;
    std::vector<std::pair<int, int>> wanted; // asked-for row, zone

    for (size_t k = 0; k < targets.size(); ++k)
    {
        const auto z = targets[k];
        const auto id = patch.zones[k].routingId;
        const auto shown = slot.order.begin() + slot.lastRow + 1;
        const auto held = std::find (slot.order.begin(), shown, z);

        if (held == shown)
            continue; // a zone beyond the rows is not shown

        rows.push_back ((int) std::distance (slot.order.begin(), held));
        wanted.emplace_back (id == -1 ? z : firstRow + id, z);
    }

    std::sort (rows.begin(), rows.end());
    std::stable_sort (wanted.begin(), wanted.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    for (size_t i = 0; i < rows.size(); ++i)
        slot.order[(size_t) rows[i]] = wanted[i].second;
}

float fractionOf (int position, int length)
{
    return length > 0 ? juce::jlimit (0.0f, 1.0f, (float) position / (float) length) : 0.0f;
}
} // namespace

//==============================================================================
juce::File PyxSynth::getImportedMultiFolder()
{
    return getUserSamplerOscFolder().getChildFile ("Imported").getChildFile ("Multi");
}

template <typename Work>
void PyxSynth::forEachVoice (Work&& work)
{
    for (int v = 0;; ++v)
    {
        PyxVoiceBase* voice = nullptr;
        {
            const juce::ScopedLock sl (lock);

            if (v >= voices.size())
                return;

            voice = getPyxVoice (v);
        }

        if (voice != nullptr)
            work (*voice);
    }
}

//==============================================================================
// A table that failed to decode is not installed: the zone keeps what it had.
void PyxSynth::samplerTableFinished (PyxSamplerTable::Ptr table)
{
    if (table != nullptr && ! table->isLoaded())
    {
        keepPlayingZoneSamples (table);
        return;
    }

    for (int s = 0; s < numSamplerSlots; ++s)
    {
        for (int z = 0; z < samplerSlots[(size_t) s].zones.size() && z < maxZonesPerSlot; ++z)
            if (pendingZoneTables[(size_t) s][(size_t) z] == table)
                installZoneTable (s, z, table);

        for (auto& waiting : loopPointTables[(size_t) s])
        {
            if (table == nullptr || waiting != table)
                continue;

            if (table->hasLoop())
                loopPointRequests.request (1u << s);
            else
                waiting = nullptr;
        }
    }
}

// Every zone that asked for the failed table waits for the one it sounds
// from now on, and gives up the loop points it waited for.
void PyxSynth::keepPlayingZoneSamples (const PyxSamplerTable::Ptr& failed)
{
    for (int s = 0; s < numSamplerSlots; ++s)
    {
        auto& pending = pendingZoneTables[(size_t) s];
        auto asked = false;

        for (int z = 0; z < maxZonesPerSlot; ++z)
        {
            if (pending[(size_t) z] != failed)
                continue;

            const auto* zone = samplerSlots[(size_t) s].findZone (z);
            pending[(size_t) z] = zone != nullptr ? zone->getTable() : PyxSamplerTable::Ptr();
            asked = true;
        }

        for (auto& waiting : loopPointTables[(size_t) s])
            if (waiting == failed)
                waiting = nullptr;

        if (asked)
            noteFailedLoad (numMainOscillators + s, failed->getFile().getFullPathName());
    }
}

// While the slot's record names the failed file and its first zone waits for
// no other, the record goes back to the sample that zone plays (none for none).
bool PyxSynth::restoreRecordedSample (int slot, const juce::String& failedPath)
{
    const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
    const auto* zone = samplerSlots[(size_t) slot].findZone (0);
    const auto playing = zone != nullptr ? zone->getTable() : PyxSamplerTable::Ptr();

    if (! getSamplerOscFile (slot).equalsIgnoreCase (failedPath) || pendingZoneTables[(size_t) slot][0] != playing)
        return false;

    setSamplerOscFile (slot, playing != nullptr ? playing->getFile().getFullPathName() : juce::String());
    return true;
}

// The slot takes a copy of the reference, which comes back holding the
// previous table: the voices get the table itself.
void PyxSynth::installZoneTable (int slot, int zone, const PyxSamplerTable::Ptr& table)
{
    auto previous = table;
    samplerSlots[(size_t) slot].setSamplerTable (zone, previous);

    forEachVoice ([&] (PyxVoiceBase& voice)
    {
        if (voice.isVoiceActive())
            if (auto* osc = voice.getSamplerOsc (slot))
                osc->setZoneTable (table, zone);
    });
}

void PyxSynth::installFinishedOrMissing (const PyxSamplerTable::Ptr& table)
{
    if (table == nullptr || table->isLoaded())
        samplerTableFinished (table);
}

bool PyxSynth::isMultiSampleSlot (int slot) const
{
    if (! juce::isPositiveAndBelow (slot, numSamplerSlots))
        return false;

    const auto& zones = samplerSlots[(size_t) slot].zones;
    const auto count = zones.size();
    int withTable = 0;

    for (int i = 0; i < count; ++i)
        if (zones.getUnchecked (i)->hasTable())
            ++withTable;

    return withTable > 1;
}

//==============================================================================
void PyxSynth::tellSamplerFileChanged (int slot, const juce::String& path, bool builtInPlace)
{
    listeners.call ([slot, &path, builtInPlace] (Listener& l)
                    { l.oscillatorFileChanged (numMainOscillators + slot, path, builtInPlace); });
}

void PyxSynth::tellMultiSampleChanged()
{
    listeners.call ([] (Listener& l) { l.multiSampleChanged(); });
}

// Every voice lets go of the added zones' parameters, so that they can be
// deleted: no connection, plan or tree list of any matrix keeps them.
void PyxSynth::removeAddedZoneDestinations (int slot)
{
    if (samplerHost == nullptr)
        return;

    auto& parameters = samplerHost->getSamplerSlotParameters (slot);

    forEachVoice ([&] (PyxVoiceBase& voice)
    {
        for (auto& zone : parameters.addedZones)
            if (zone != nullptr)
                voice.removeZoneDestinations (*zone);

        voice.reconnectModulation();
    });
}

// One zone playing everywhere; the voices follow with one zone player each.
void PyxSynth::resetSlotToOneZone (int slot)
{
    auto& data = samplerSlots[(size_t) slot];
    data.reset();
    loopPointTables[(size_t) slot].fill (nullptr);
    auto& zone = *data.zones.getFirst();
    setRange (zone, 0, 127, 0, 127, 60);
    zone.prepare (maxBlockSize, true);

    forEachVoice ([&] (PyxVoiceBase& voice)
    {
        if (auto* osc = voice.getSamplerOsc (slot))
        {
            osc->resetZonePlayers();
            osc->setSampleRate (maxBlockSize, (float) getSampleRate());
            setPlayerRange (*osc->zonePlayers.getFirst(), zone);
        }

        voice.ensureBufferSize (maxBlockSize);
    });

    removeAddedZoneDestinations (slot);
    tellMultiSampleChanged();

    if (samplerHost != nullptr)
        samplerHost->getSamplerSlotParameters (slot).clearZones();
}

void PyxSynth::rebuildVoiceZonePlayers (int slot, int numZones)
{
    auto& data = samplerSlots[(size_t) slot];
    auto* parameters = samplerHost != nullptr ? &samplerHost->getSamplerSlotParameters (slot) : nullptr;

    forEachVoice ([&] (PyxVoiceBase& voice)
    {
        if (auto* osc = voice.getSamplerOsc (slot))
        {
            osc->resetZonePlayers();
            osc->addZonePlayers (numZones);
            osc->setSampleRate (maxBlockSize, (float) getSampleRate());

            for (int z = 0; z < numZones && z < data.zones.size(); ++z)
            {
                osc->setZoneTable (pendingZoneTables[(size_t) slot][(size_t) z], z);
                setPlayerRange (*osc->zonePlayers.getUnchecked (z), *data.zones.getUnchecked (z));

                if (parameters != nullptr)
                    voice.addZoneDestinations (parameters->getZoneParameters (z));
            }
        }

        voice.reconnectModulation();
        voice.ensureBufferSize (maxBlockSize);
    });
}

//==============================================================================
void PyxSynth::loadSamplerFile (int slot, const juce::String& path)
{
    if (! juce::isPositiveAndBelow (slot, numSamplerSlots))
        return;

    const auto file = resolveTablePath (path);

    if (path.isNotEmpty() && file.getFullPathName().equalsIgnoreCase (getSamplerOscFile (slot)))
        return;

    if (file.hasFileExtension ("MSPr"))
    {
        setSamplerOscFile (slot, file.getFullPathName());
        tellSamplerFileChanged (slot, file.getFullPathName(), false);

        if (onModified)
            onModified();

        return;
    }

    // A file that cannot be decoded changes nothing: the slot keeps playing
    // what it had.
    const bool requested = path.isNotEmpty() && file.existsAsFile();

    if (requested && ! PyxSamplerTable::canDecode (file))
    {
        noteFailedLoad (numMainOscillators + slot, file.getFullPathName());
        return;
    }

    if (samplerSlots[(size_t) slot].zones.size() != 1)
    {
        allNotesOff (0, false);
        const ScopedSuspension suspension (samplerHost);
        const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
        resetSlotToOneZone (slot);
    }

    if (samplerHost != nullptr)
    {
        auto& own = samplerHost->getSamplerSlotParameters (slot).firstZone;
        setValue (own.lowKey, (float) zonelayout::lowestKey);
        setValue (own.highKey, (float) zonelayout::highestKey);
        setValue (own.lowVel, 0.0f);
        setValue (own.highVel, 127.0f);
        setValue (own.rootKey, (float) rootKeyFromFileName (file.getFileNameWithoutExtension()));
    }

    const auto table = requested ? sharedWavetables->getSamplerTable (file) : PyxSamplerTable::Ptr();

    setSamplerOscFile (slot, file.getFullPathName());
    tellSamplerFileChanged (slot, file.getFullPathName(), false);

    if (onModified)
        onModified();

    {
        const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
        pendingZoneTables[(size_t) slot].fill (table);
        installFinishedOrMissing (table);
    }

    applyLoopPointsFromFile (slot);
}

void PyxSynth::loadMultiSamplePatchFile (int slot, const juce::String& path)
{
    if (! juce::isPositiveAndBelow (slot, numSamplerSlots))
        return;

    const auto file = resolveTablePath (path);

    if (path.isNotEmpty() && (! file.existsAsFile() || file.getFullPathName().equalsIgnoreCase (getSamplerOscFile (slot))))
        return;

    if (onModified)
        onModified();

    allNotesOff (0, false);
    const ScopedSuspension suspension (samplerHost);
    setSamplerOscFile (slot, file.getFullPathName());

    auto patch = readMultiSamplePatchFile (path, false);
    loadMultiSampleIntoSlot (patch, slot, path, true);
}

void PyxSynth::replaceSlotWithPatch (int slot, MultiSamplePatchRecord& patch, const juce::String& path)
{
    if (onModified)
        onModified();

    loadMultiSampleIntoSlot (patch, slot, path, true);
    tellSamplerFileChanged (slot, {}, true);
}

void PyxSynth::loadMultiSampleIntoSlot (MultiSamplePatchRecord& patch, int slot, const juce::String& patchPath, bool replace)
{
    if (! juce::isPositiveAndBelow (slot, numSamplerSlots))
        return;

    const ScopedSuspension suspension (samplerHost);

    if (patch.failed)
        return;

    // A later set with the same id replaces an earlier one.
    std::map<juce::String, const MultiSamplePatchRecord::ParameterSet*> setsById;

    for (const auto& set : patch.parameterSets)
        setsById[set.id] = &set;

    const MultiSamplePatchRecord::ParameterSet defaults;
    const auto findSet = [&] (const juce::String& id)
    {
        if (const auto found = setsById.find (id); found != setsById.end())
            return found->second;

        if (const auto global = setsById.find ("global"); global != setsById.end())
            return global->second;

        return &defaults;
    };

    auto& data = samplerSlots[(size_t) slot];
    auto* parameters = samplerHost != nullptr ? &samplerHost->getSamplerSlotParameters (slot) : nullptr;
    auto& pending = pendingZoneTables[(size_t) slot];
    const auto patchZones = (int) patch.zones.size();

    // The loader thread installs nothing in this slot until it is rebuilt.
    const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
    const auto existing = data.zones.size();
    std::vector<int> targets;
    int start = 0, reused = 0;

    if (replace)
    {
        for (int z = 0; z < existing && z < maxZonesPerSlot; ++z)
            pending[(size_t) z] = nullptr;

        loopPointTables[(size_t) slot].fill (nullptr); // the patch's values rule

        data.reset();
        removeAddedZoneDestinations (slot);
        tellMultiSampleChanged();

        if (parameters != nullptr)
            parameters->clearZones();

        data.name = patch.name;
    }
    else
    {
        // A zone whose sample is still decoding is not empty.
        for (int z = 0; z < data.zones.size() && (int) targets.size() < patchZones; ++z)
            if (! data.zones.getUnchecked (z)->hasTable() && pending[(size_t) z] == nullptr)
                targets.push_back (z);

        reused = (int) targets.size();
        start = existing;
    }

    const auto added = juce::jmax (0, juce::jmin (patchZones - reused, maxZonesPerSlot - start));

    for (int i = 0; i < added; ++i)
        targets.push_back (start + i);

    const auto total = start + added;

    while (data.zones.size() < total)
        data.addZone();

    if (parameters != nullptr)
        parameters->addZoneRecords (total);

    placeInRows (data, targets, patch, start - reused);

    for (size_t k = 0; k < targets.size(); ++k)
    {
        const auto z = targets[k];
        const auto& entry = patch.zones[k];

        if (parameters != nullptr)
        {
            if (z > 0 && z >= start)
                samplerHost->createSamplerZoneParameters (slot, z);

            applyZoneToSamplerOscParameters (*findSet (entry.parameterSetId), parameters->getZoneParameters (z), entry);
        }

        auto& zone = *data.zones.getUnchecked (z);
        setRange (zone, entry.lowKey, entry.highKey, entry.lowVelocity, entry.highVelocity, entry.rootKey);
        zone.prepare (maxBlockSize, true);

        const juce::File file (entry.path);
        const auto table = ! entry.excluded && file.existsAsFile() ? sharedWavetables->getSamplerTable (file)
                                                                    : PyxSamplerTable::Ptr();
        pending[(size_t) z] = table;
        installFinishedOrMissing (table);
    }

    rebuildVoiceZonePlayers (slot, juce::jmax (1, total));
    tellSamplerFileChanged (slot, patchPath, false);
}

void PyxSynth::applyLoopPointsFromFile (int slot)
{
    if (! juce::isPositiveAndBelow (slot, numSamplerSlots))
        return;

    auto& data = samplerSlots[(size_t) slot];
    std::vector<std::pair<int, PyxSamplerTable::Ptr>> decoded;

    {
        // The loader announces no table between the test and the wait.
        const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());

        for (int z = 0; z < data.zones.size() && z < maxZonesPerSlot; ++z)
        {
            // The sample the zone asked for, which a previous one may still stand in for.
            auto table = pendingZoneTables[(size_t) slot][(size_t) z];

            if (table == nullptr)
                table = data.zones.getUnchecked (z)->getTable();

            if (table == nullptr)
                continue;

            if (table->isLoaded())
                decoded.emplace_back (z, table);
            else
                loopPointTables[(size_t) slot][(size_t) z] = table;
        }
    }

    for (const auto& [zone, table] : decoded)
        applyZoneLoopPoints (slot, zone, *table);
}

void PyxSynth::applyDecodedLoopPoints (int slot)
{
    auto& data = samplerSlots[(size_t) slot];
    std::vector<std::pair<int, PyxSamplerTable::Ptr>> decoded;

    {
        const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
        auto& waiting = loopPointTables[(size_t) slot];

        for (int z = 0; z < maxZonesPerSlot; ++z)
            if (auto& table = waiting[(size_t) z]; table != nullptr && table->isLoaded())
                decoded.emplace_back (z, std::exchange (table, nullptr));
    }

    for (const auto& [zone, table] : decoded)
        if (auto* z = data.zones[zone]; z != nullptr && z->getTable() == table)
            applyZoneLoopPoints (slot, zone, *table);
}

// The window starts at the sample's start and ends at its loop end; the loop
// start is then placed inside that window, where the file has it. Loop
// points beyond the sample are pulled into it.
void PyxSynth::applyZoneLoopPoints (int slot, int zone, const PyxSamplerTable& table)
{
    if (samplerHost == nullptr || ! table.hasLoop())
        return;

    auto& parameters = samplerHost->getSamplerSlotParameters (slot).getZoneParameters (zone);
    const auto loopStart = fractionOf (table.getLoopStart(), table.getNumSamples());
    const auto loopEnd = fractionOf (table.getLoopEnd(), table.getNumSamples());
    setValue (parameters.loop, 1.0f);
    setValue (parameters.start, 0.0f);
    setValue (parameters.end, loopEnd);
    setValue (parameters.loopStart, loopEnd > 0.0f ? loopStart / loopEnd : 0.0f);
}

juce::String PyxSynth::getSamplerOscFile (int slot) const
{
    const juce::ScopedLock sl (samplerFilesLock);
    return samplerOscFiles[slot];
}

juce::StringArray PyxSynth::getSamplerOscFiles() const
{
    const juce::ScopedLock sl (samplerFilesLock);
    return samplerOscFiles;
}

void PyxSynth::setSamplerOscFile (int slot, const juce::String& path)
{
    const juce::ScopedLock sl (samplerFilesLock);
    samplerOscFiles.set (slot, path);
}

int PyxSynth::countLoadedZones (int slot) const
{
    const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
    return samplerSlots[(size_t) slot].getNumLoadedZones();
}

MultiSamplePatchRecord PyxSynth::getMultiSamplePatch (int slot) const
{
    MultiSamplePatchRecord patch;

    if (! juce::isPositiveAndBelow (slot, numSamplerSlots))
        return patch;

    // The requests and the zone list change under the loader's lock.
    const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
    const auto& data = samplerSlots[(size_t) slot];
    patch.name = data.name;

    // What zone i was asked to play, decoded yet or not; none for an empty zone.
    const auto sampleOf = [this, &data, slot] (int i)
    {
        const auto requested = i < maxZonesPerSlot ? pendingZoneTables[(size_t) slot][(size_t) i] : PyxSamplerTable::Ptr();
        const auto table = data.zones.getUnchecked (i)->getTable();
        return requested != nullptr ? requested->getFile() : table != nullptr ? table->getLoadedFile() : juce::File();
    };

    // Only zones that play are listed, but for the first one: it keeps its
    // place with an empty path while any other plays. Its values are the
    // slot's own, which the state also holds, so no other zone may take its
    // place and its values when the patch comes back.
    const auto numZones = data.zones.size();
    auto firstPlaying = 0;

    while (firstPlaying < numZones && sampleOf (firstPlaying) == juce::File())
        ++firstPlaying;

    if (firstPlaying == numZones)
        return patch;

    for (int i = 0; i < numZones; ++i)
    {
        if (i > 0 && sampleOf (i) == juce::File())
            continue;

        const auto* parameters = samplerHost != nullptr ? &samplerHost->getSamplerSlotParameters (slot).getZoneParameters (i)
                                                        : nullptr;
        const auto number = [parameters] (IntParameter* SamplerZoneParameters::*field, int fallback)
        {
            const auto* parameter = parameters != nullptr ? parameters->*field : nullptr;
            return parameter != nullptr ? (int) std::nearbyint (parameter->getValue()) : fallback;
        };

        const auto& zone = *data.zones.getUnchecked (i);
        MultiSamplePatchRecord::Zone entry;
        entry.path = sampleOf (i).getFullPathName();
        entry.lowKey = number (&SamplerZoneParameters::lowKey, zone.lowKey);
        entry.highKey = number (&SamplerZoneParameters::highKey, zone.highKey);
        entry.rootKey = number (&SamplerZoneParameters::rootKey, zone.rootKey);
        entry.lowVelocity = number (&SamplerZoneParameters::lowVel, zone.lowVelocity);
        entry.highVelocity = number (&SamplerZoneParameters::highVel, zone.highVelocity);
        entry.parameterSetId = juce::String (i);

        for (int row = 0; row <= data.lastRow; ++row)
            if (data.order[(size_t) row] == i)
            {
                entry.routingId = row;
                break;
            }

        MultiSamplePatchRecord::ParameterSet set;
        set.id = entry.parameterSetId;

        for (int v = 0; v < MultiSamplePatchRecord::numValues; ++v)
            if (const auto* parameter = parameters != nullptr ? findZoneParameter (*parameters, (MultiSamplePatchRecord::Value) v) : nullptr)
                set.value[(size_t) v] = MultiSamplePatchRecord::values[(size_t) v].isFlag ? (parameter->isOn() ? 1.0f : 0.0f)
                                                                                           : parameter->getValue();

        patch.zones.push_back (entry);
        patch.parameterSets.push_back (set);
    }

    return patch;
}

bool PyxSynth::saveMultiSamplePatch (int slot, const juce::String& path, bool exactPath, bool collectSamples) const
{
    return saveMultiSamplePatchFile (getMultiSamplePatch (slot), path, collectSamples, exactPath);
}

MultiSamplePatchRecord PyxSynth::copyPatchToLibrary (const juce::String& path, int slot, bool samplesNextToPatch)
{
    if (onModified)
        onModified();

    MultiSamplePatchRecord failed;
    failed.failed = true;

    if (path.isEmpty() || ! juce::File (path).existsAsFile())
        return failed;

    auto patch = readMultiSamplePatchFile (path, samplesNextToPatch);

    if (patch.failed || patch.zones.empty())
        return patch.failed ? patch : failed;

    // A patch of the library is its own copy: rewriting it would drop the
    // zones whose samples cannot be found just now. An installed container's
    // patch (samples next to it) is rewritten in place on purpose.
    const auto libraryFile = getImportedMultiFolder().getChildFile (juce::File (path).getFileNameWithoutExtension());
    const auto isOwnCopy = ! samplesNextToPatch
                           && juce::File (path) == libraryFile.getSiblingFile (libraryFile.getFileName() + ".MSPr");

    if (! isOwnCopy)
    {
        libraryFile.getParentDirectory().createDirectory();
        saveMultiSamplePatchFile (patch, libraryFile.getFullPathName(), false, false);
    }

    auto installed = patch;
    replaceSlotWithPatch (slot, installed, path);
    return patch;
}

//==============================================================================
void PyxSynth::loadMultiSampleFiles (int slot, const juce::StringArray& files, bool mapAroundRootKeys)
{
    if (onModified)
        onModified();

    allNotesOff (0, false);
    const ScopedSuspension suspension (samplerHost);
    const auto target = ((slot % numSamplerSlots) + numSamplerSlots) % numSamplerSlots;

    MultiSamplePatchRecord patch;
    patch.filePath = juce::Time::getCurrentTime().toString (true, true, true, true).trimEnd();

    if (mapAroundRootKeys && files.size() == 1)
    {
        auto zone = zonelayout::zoneForFile (files, 0);
        zone.lowKey = zone.highKey = zone.rootKey;
        patch.zones.push_back (zone);
    }
    else if (mapAroundRootKeys)
    {
        buildZonesAroundRootKeys (files, patch);
    }
    else
    {
        spreadZonesEvenly (files, patch);
    }

    patch.parameterSets.push_back (zonelayout::globalValues());
    loadMultiSampleIntoSlot (patch, target, {}, false);
    applyLoopPointsFromFile (target);
    tellSamplerFileChanged (target, {}, true);
}

void PyxSynth::moveZoneSample (int slot, int zone, int sourceZone)
{
    if (! juce::isPositiveAndBelow (slot, numSamplerSlots) || ! juce::isPositiveAndBelow (zone, maxZonesPerSlot)
        || ! juce::isPositiveAndBelow (sourceZone, maxZonesPerSlot))
        return;

    auto& data = samplerSlots[(size_t) slot];
    const auto* source = data.findZone (sourceZone);

    if (source == nullptr || data.findZone (zone) == nullptr || zone == sourceZone)
        return;

    if (onModified)
        onModified();

    const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
    auto& pending = pendingZoneTables[(size_t) slot];
    auto& loops = loopPointTables[(size_t) slot];
    pending[(size_t) zone] = pending[(size_t) sourceZone];
    loops[(size_t) zone] = loops[(size_t) sourceZone];
    installZoneTable (slot, zone, source->getTable());
}

void PyxSynth::removeZoneSample (int slot, int zone)
{
    if (! juce::isPositiveAndBelow (slot, numSamplerSlots) || ! juce::isPositiveAndBelow (zone, maxZonesPerSlot))
        return;

    if (onModified)
        onModified();

    auto& data = samplerSlots[(size_t) slot];
    {
        const juce::ScopedLock loaderLock (sharedWavetables->getSamplerTableLock());
        pendingZoneTables[(size_t) slot][(size_t) zone] = nullptr;
        loopPointTables[(size_t) slot][(size_t) zone] = nullptr;
        PyxSamplerTable::Ptr none;
        data.setSamplerTable (zone, none);
    }

    bool anyLeft = false;

    for (auto* z : data.zones)
        anyLeft = anyLeft || z->hasTable();

    if (! anyLeft)
        setSamplerOscFile (slot, {});

    forEachVoice ([&] (PyxVoiceBase& voice)
    {
        if (voice.isVoiceActive())
            if (auto* osc = voice.getSamplerOsc (slot))
                osc->setZoneTable ({}, zone);
    });

    renameMovedZones (slot);
    tellSamplerFileChanged (slot, {}, false);
}

// Each added zone's destinations take the names of the place its record now
// holds. The destination list of the matrix tree is keyed by name, so the
// renamed ones leave it first and come back under their new names; then the
// connections that named a renamed destination name it anew, which the
// voices' matrices follow. A stored sound thus keeps every connection on the
// zone it was made for.
void PyxSynth::renameMovedZones (int slot)
{
    if (samplerHost == nullptr)
        return;

    auto& parameters = samplerHost->getSamplerSlotParameters (slot);
    auto& tree = *modMatrixTree;
    std::map<juce::String, juce::String> newNames;
    {
        const juce::ScopedLock sl (parameters.zonesLock);
        std::vector<PyxModulationDestination*> relisted;

        for (int z = 1; z <= (int) parameters.addedZones.size(); ++z)
        {
            auto* zone = parameters.findZoneRecord (z);

            if (zone == nullptr || zone->namesNumber == samplerZoneNumber (slot, z))
                continue;

            for (auto* destination : getModulatableParameters (*zone))
                if (destination != nullptr && tree.destinations.contains (destination))
                {
                    tree.unlistDestination (*destination);
                    relisted.push_back (destination);
                }

            for (const auto& [from, to] : renameZoneDestinations (*zone, slot, z))
                newNames[from] = to;
        }

        for (auto* destination : relisted)
            tree.listDestination (*destination);
    }

    if (newNames.empty())
        return;

    const auto connections = tree.getTree();

    for (int i = 0; i < connections.getNumChildren(); ++i)
    {
        const auto connection = connections.getChild (i);
        const auto found = newNames.find (connection[matrixslot::dest].toString());

        if (found != newNames.end())
            tree.setSlotProperty (connection, matrixslot::dest, found->second);
    }

    forEachVoice ([] (PyxVoiceBase& voice) { voice.reconnectModulation(); });
}
