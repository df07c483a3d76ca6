/*
 * Loads samples and multisample patches into the sampler slots of a complete processor and checks
 * what reaches the zones, the voices' zone players, the parameters, the modulation matrix and the
 * saved state. A load sets up zones at once, while their tables are decoded by the shared loader,
 * so tests run the message loop until the tables or the values taken from them arrive. Some tests
 * hold the loader's lock to fix the order of events, and one renders on a second thread while
 * patches are replaced.
 */
#include "core/PyxAudioProcessor.h"
#include "engine/oscillators/SamplerVoiceOsc.h"
#include "engine/voice/PyxVoice.h"
#include "support/MessageLoop.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <numeric>
#include <thread>

namespace
{
using Record = MultiSamplePatchRecord;
using pyx::test::patchZone;

class SamplerSlotLoading : public ::testing::Test
{
protected:
    // The block size matches the 256-sample buffers the tests render, and preparing comes before
    // any processBlock call.
    SamplerSlotLoading() { processor.prepareToPlay (48000.0, 256); }

    // Writes a single-channel ramp. The name matters, because loading reads a root key from it,
    // and the metadata can carry loop points.
    juce::File sample (const juce::String& name, int length = 64, const juce::StringPairArray& metadata = {})
    {
        return pyx::test::writeAudioFile (folder.getChildFile (name), { pyx::test::ramp (length) }, metadata);
    }


    // Waits for the loader to decode every table the slot asked for.
    bool waitForTables (int slot)
    {
        // Runs the message loop while it waits, so work posted to the message thread can go on; a
        // plain sleep would hold it up.
        return pyx::test::runMessageLoopUntil ([this, slot]
        {
            // A slot without zones passes at once, and a zone whose file is missing never does.
            // Tests with missing samples wait on getNumLoadedZones() instead.
            for (auto* zone : synth().samplerSlots[(size_t) slot].zones)
                if (const auto table = zone->getTable(); table == nullptr || ! table->isLoaded())
                    return false;

            return true;
        });
    }

    void renderBlocks (int count)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int i = 0; i < count; ++i)
            processor.processBlock (buffer, midi);
    }

    PyxSynth& synth() { return processor.synth; }
    SamplerVoiceOsc& voiceSlot (int voice, int slot)
    {
        // Casting to a reference throws on a voice of another type, so a wrong voice can't turn
        // into a null dereference.
        return *dynamic_cast<PyxVoice&> (*synth().getVoice (voice)).samplerOscs[(size_t) slot];
    }

    juce::File folder = pyx::test::makeTestFolder ("slot-loading");
    PyxAudioProcessor processor;
};
} // namespace

TEST_F (SamplerSlotLoading, ASingleSamplePlaysKeys21To108AtTheRootKeyItsNameGives)
{
    const auto file = sample ("Piano_C4.wav");
    synth().loadSamplerFile (0, file.getFullPathName());
    ASSERT_TRUE (waitForTables (0));

    const auto& own = processor.samplerOscData[0].firstZone;
    // Octaves are numbered so that C3 is key 60, which makes C4 72. By the same count C2 is 48, A3
    // 69 and C5 84 in the tests below.
    EXPECT_EQ (own.rootKey->getValue(), 72.0f);
    EXPECT_EQ (own.lowKey->getValue(), 21.0f);
    EXPECT_EQ (own.highKey->getValue(), 108.0f);
    EXPECT_EQ (synth().samplerOscFiles[0], file.getFullPathName());

    renderBlocks (1);
    const auto& zone = *synth().samplerSlots[0].zones[0];
    EXPECT_EQ (std::tie (zone.lowKey, zone.highKey, zone.lowVelocity, zone.highVelocity, zone.rootKey),
               std::make_tuple (21, 108, 0, 127, 72));

    // A patch path is only recorded.
    synth().loadSamplerFile (0, folder.getChildFile ("Other.MSPr").getFullPathName());
    // Other.MSPr is never written, so its path can be recorded only if the call doesn't open it.
    // The slot goes on with the table it had.
    EXPECT_EQ (synth().samplerOscFiles[0], folder.getChildFile ("Other.MSPr").getFullPathName());
    EXPECT_EQ (synth().samplerSlots[0].zones[0]->getTable()->getLoadedFile(), file);
}

TEST_F (SamplerSlotLoading, AFileThatDoesNotDecodeLeavesTheSlotAsItWas)
{
    const auto good = sample ("Good_A3.wav");
    synth().loadSamplerFile (0, good.getFullPathName());
    ASSERT_TRUE (waitForTables (0));

    // Three kinds of bad file: text with no WAV header, and two headers written with claims of
    // 4000 and of nearly 2^32. All are named C5, so a root key taken too early would show as 84 in
    // place of 69.
    const auto text = folder.getChildFile ("Bad_C5.wav");
    text.replaceWithText ("no audio");
    const auto truncated = pyx::test::writeClaimingWavHeader (folder.getChildFile ("Cut_C5.wav"), 4000u, 1);
    const auto huge = pyx::test::writeClaimingWavHeader (folder.getChildFile ("Huge_C5.wav"), 0xfffffff0u, 2);

    for (const auto& file : { text, truncated, huge })
    {
        synth().loadSamplerFile (0, file.getFullPathName());
        // The message loop isn't run between the load and these checks, so the refusal must be
        // complete when the call returns.
        EXPECT_EQ (synth().samplerOscFiles[0], good.getFullPathName()) << file.getFileName();
        EXPECT_EQ (synth().samplerSlots[0].zones[0]->getTable()->getLoadedFile(), good);
        EXPECT_EQ (processor.samplerOscData[0].firstZone.rootKey->getValue(), 69.0f);
    }
}

// A file that passes the header check but fails in the loader: the slot
// plays on, and its record and the patch a state keeps name that again.
TEST_F (SamplerSlotLoading, AFileFailingInTheLoaderLeavesTheSlotAndItsRecordAsTheyWere)
{
    const auto good = sample ("Good_A3.wav");
    synth().loadSamplerFile (0, good.getFullPathName());
    ASSERT_TRUE (waitForTables (0));

    const auto spoilt = sample ("Spoilt_C5.wav");
    {
        // The loader decodes the file only once it is spoilt.
        const juce::ScopedLock loaderOut (synth().sharedWavetables->getSamplerTableLock());
        // The file has to be intact during this call to pass the header check, and spoilt before
        // the lock is released. Spoiling it earlier would only repeat the case of the previous
        // test.
        synth().loadSamplerFile (0, spoilt.getFullPathName());
        spoilt.replaceWithText ("no audio");
    }

    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return synth().samplerOscFiles[0] == good.getFullPathName(); }));
    EXPECT_EQ (synth().samplerSlots[0].zones[0]->getTable()->getLoadedFile(), good);
    // The patch is what a saved state would keep, so it must name the good file as well as the
    // slot's record.
    const auto patch = synth().getMultiSamplePatch (0);
    ASSERT_EQ (patch.zones.size(), 1u);
    EXPECT_EQ (patch.zones[0].path, good.getFullPathName());
}

TEST_F (SamplerSlotLoading, ASoundingVoiceGetsTheNewSampleNotThePreviousOne)
{
    const auto first = sample ("First_C3.wav");
    const auto second = sample ("Second_C3.wav");
    synth().loadSamplerFile (0, first.getFullPathName());
    ASSERT_TRUE (waitForTables (0));

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // Key 60 lies in the zone's 21 to 108 range, so the first voice's only player starts and is
    // sounding when the sample is replaced.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processor.processBlock (buffer, midi);
    // The reference is used again after the second load, so the test also relies on the player
    // object staying in place while its table changes.
    auto& player = *voiceSlot (0, 0).zonePlayers[0];
    ASSERT_TRUE (player.active.load());

    synth().loadSamplerFile (0, second.getFullPathName());
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&player, &second] {
        // The table pointer can change while the load completes, so it is read under the player's
        // own lock.
        const juce::ScopedLock sl (player.lock);
        return player.table != nullptr && player.table->getLoadedFile() == second;
    }));
    EXPECT_EQ (synth().samplerSlots[0].zones[0]->getTable()->getLoadedFile(), second);
    EXPECT_EQ (synth().samplerSlots[0].currentTable->getLoadedFile(), second);
}

TEST_F (SamplerSlotLoading, LoopPointsOfTheFileBecomeTheZonesLoopClampedToTheSample)
{
    struct Case
    {
        int start, end;
        float loopStart, loopEnd;
    };

    // With 1000 samples, a loop from 100 to 900 becomes 0.1 to 0.9. An end of 5000 lies past the
    // sample and is clamped to 1.0.
    for (const auto& c : { Case { 100, 900, 0.1f, 0.9f }, Case { 100, 5000, 0.1f, 1.0f } })
    {
        const auto file = sample ("Loop" + juce::String (c.end) + ".wav", 1000, pyx::test::loopMetadata (c.start, c.end));
        auto& own = processor.samplerOscData[0].firstZone;
        // The values set here differ from the expected ones, so the checks show that loading wrote
        // them. Loop start begins at zero because the wait below watches for it to rise.
        own.loop->setValue (0.0f);
        own.loopStart->setValue (0.0f);
        own.end->setValue (1.0f);
        own.start->setValue (0.2f); // the previous sample's window starts later
        synth().loadSamplerFile (0, file.getFullPathName());

        // Taken once the file has decoded.
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&own] { return own.loopStart->getValue() > 0.0f; }));
        EXPECT_EQ (own.loop->getValue(), 1.0f);
        EXPECT_FLOAT_EQ (own.end->getValue(), c.loopEnd);
        // Loop start is a share of the start..end window; the loop stays on its sample.
        EXPECT_FLOAT_EQ (own.loopStart->getValue(), c.loopStart / c.loopEnd);
        EXPECT_FLOAT_EQ (own.loopPosition, c.loopStart);
        // Left at 0.2, the window would begin after the loop start of 0.1, so loading has to bring
        // it back to zero.
        EXPECT_EQ (own.start->getValue(), 0.0f);
    }

    // A multisample built from files takes each file's loop once it has decoded.
    const juce::StringArray files { sample ("Built_C2.wav", 100000, pyx::test::loopMetadata (10000, 90000)).getFullPathName(),
                                    sample ("Built_C4.wav", 100000, pyx::test::loopMetadata (20000, 80000)).getFullPathName() };
    synth().loadMultiSampleFiles (1, files, true);
    ASSERT_TRUE (waitForTables (1));
    auto& built = processor.samplerOscData[1];

    // The files are 100000 samples long, so 10000 and 90000 give 0.1 and 0.9, and 20000 and 80000
    // give 0.2 and 0.8.
    for (const auto& [zone, loopStart, loopEnd] : { std::tuple { 0, 0.1f, 0.9f }, { 1, 0.2f, 0.8f } })
    {
        auto& parameters = built.getZoneParameters (zone);
        // waitForTables() can return before the loop has been applied, so each zone's loop switch
        // is awaited separately.
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&parameters] { return parameters.loop->isOn(); })) << "zone " << zone;
        EXPECT_FLOAT_EQ (parameters.end->getValue(), loopEnd) << "zone " << zone;
        EXPECT_FLOAT_EQ (parameters.loopPosition, loopStart) << "zone " << zone;
    }
}

// Rows are a permutation of the zones whatever routing ids a patch brings:
// repeated and out-of-range ids neither repeat a row nor drop a zone.
TEST_F (SamplerSlotLoading, RoutingIdsAlwaysLeaveEveryZoneInOneRow)
{
    struct Case
    {
        std::vector<int> routing;
        std::vector<int> rows; // zone of each row
    };

    // The expected rows are the zones sorted by id, with ties in zone order. For 7, -1, 3 the
    // lowest id belongs to zone 1, then come zone 2 and zone 0, giving 1, 2, 0. For 1, 1 the zones
    // keep their order.
    const Case cases[] = {
        { { 1, 1 }, { 0, 1 } },
        { { 0, 1, 1, 3 }, { 0, 1, 2, 3 } },
        { { 2, 0, 1 }, { 1, 2, 0 } },
        { { 7, -1, 3 }, { 1, 2, 0 } },
    };

    for (const auto& c : cases)
    {
        Record patch;

        for (size_t i = 0; i < c.routing.size(); ++i)
        {
            patch.zones.push_back (patchZone (sample ("Row" + juce::String ((int) i) + ".wav"), 0, 127, 60));
            patch.zones.back().routingId = c.routing[i];
        }

        // The last argument replaces what the slot holds, so zones from one case don't pile up on
        // the next. Passing false adds to the slot.
        synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
        ASSERT_TRUE (waitForTables (0));
        const auto& slot = synth().samplerSlots[0];
        // lastRow is an index, not a count: four zones give 3. Entries of order beyond it are not
        // in use and are left out of the comparison.
        ASSERT_EQ (slot.lastRow + 1, (int) c.rows.size());
        EXPECT_EQ (std::vector<int> (slot.order.begin(), slot.order.begin() + slot.lastRow + 1), c.rows);

        std::vector<int> saved;

        // Saved ids are row numbers, so they must be 0 to n - 1 with each used once, even when the
        // patch brought 7, -1 and 3.
        for (const auto& zone : synth().getMultiSamplePatch (0).zones)
            saved.push_back (zone.routingId);

        std::sort (saved.begin(), saved.end());
        std::vector<int> expected (c.rows.size());
        std::iota (expected.begin(), expected.end(), 0);
        EXPECT_EQ (saved, expected);
    }
}

TEST_F (SamplerSlotLoading, ATwoZonePatchGivesEveryVoiceTwoZonePlayersAndItsParametersToTheMatrix)
{
    Record patch;
    patch.zones = { patchZone (sample ("Low_C2.wav"), 0, 59, 48), patchZone (sample ("High_C4.wav"), 60, 127, 72) };
    synth().loadMultiSampleIntoSlot (patch, 1, {}, true);
    ASSERT_TRUE (waitForTables (1));

    EXPECT_EQ (synth().samplerSlots[1].zones.size(), 2);
    EXPECT_TRUE (synth().isMultiSampleSlot (1));
    EXPECT_EQ (synth().samplerSlots[1].getNumLoadedZones(), 2);

    // Every voice has players of its own, so checking just one could miss voices that were not
    // rebuilt.
    for (int v = 0; v < synth().getNumVoices(); ++v)
    {
        auto& players = voiceSlot (v, 1).zonePlayers;
        ASSERT_EQ (players.size(), 2);
        EXPECT_EQ (std::tie (players[0]->lowKey, players[0]->highKey, players[0]->rootKey), std::make_tuple (0, 59, 48));
        EXPECT_EQ (std::tie (players[1]->lowKey, players[1]->highKey, players[1]->rootKey), std::make_tuple (60, 127, 72));
    }

    // Zone 1 of the second slot has parameters of its own, numbered 1001.
    auto& parameters = processor.samplerOscData[1];
    // addedZones starts at the slot's second zone, since the first zone's parameters are always
    // there as firstZone. Index 0 here is therefore zone 1.
    ASSERT_GE (parameters.addedZones.size(), 1u);
    const auto& zone1 = *parameters.addedZones[0];
    ASSERT_TRUE (zone1.zoneReady);
    EXPECT_EQ (zone1.start->getParameterID(), "startSamplerOsc1001");
    EXPECT_EQ (zone1.rootKey->getValue(), 72.0f);

    // Matrix names count zones from one, so the zone with parameter number 1001 appears as 1002.
    // Slot 0's second zone is 3002 in the tests below.
    const auto& destinations = synth().modMatrixTree->destinations;
    const auto listed = [&destinations] (const char* idName)
    {
        return std::count_if (destinations.begin(), destinations.end(), [idName] (auto* d) { return d->idName == idName; });
    };
    // Exactly one: a zone added twice to the destination list would give two entries with the same
    // name.
    EXPECT_EQ (listed ("Sampler 1002 Start"), 1);
    EXPECT_EQ (listed ("Sampler 1002 HiPass"), 1);
}

TEST_F (SamplerSlotLoading, ASlotHoldsAtMost128ZonesAndAddingFillsItsEmptyZonesFirst)
{
    Record big;

    // None of these samples exist, so the limit is seen to count zones and not loaded tables. The
    // modulo keeps the keys within 0 to 127.
    for (int i = 0; i < 200; ++i)
        big.zones.push_back (patchZone (folder.getChildFile ("missing.wav"), i % 128, i % 128, 60));

    synth().loadMultiSampleIntoSlot (big, 2, {}, true);
    EXPECT_EQ (synth().samplerSlots[2].zones.size(), 128);
    EXPECT_EQ (voiceSlot (0, 2).zonePlayers.size(), 128);

    // Zone 0 with a sample, zone 1 without.
    Record two;
    two.zones = { patchZone (sample ("A_C3.wav"), 0, 63, 60), patchZone (folder.getChildFile ("gone.wav"), 64, 127, 61) };
    synth().loadMultiSampleIntoSlot (two, 0, {}, true);

    Record three;
    three.zones = { patchZone (sample ("B_D3.wav"), 0, 127, 62), patchZone (sample ("C_E3.wav"), 0, 127, 64),
                    patchZone (sample ("D_F3.wav"), 0, 127, 65) };
    // Adding three zones to a slot of two, one of them empty, gives four and not five: B goes into
    // zone 1, and C and D are appended.
    synth().loadMultiSampleIntoSlot (three, 0, {}, false);

    const auto& zones = synth().samplerSlots[0].zones;
    ASSERT_EQ (zones.size(), 4);
    EXPECT_EQ (zones[0]->rootKey, 60) << "a zone with a sample keeps it";
    EXPECT_EQ (zones[1]->rootKey, 62) << "the empty zone takes the first new one";
    EXPECT_EQ (zones[2]->rootKey, 64);
    EXPECT_EQ (zones[3]->rootKey, 65);
    // Another voice and slot than before, to see that players are also added when a slot grows.
    EXPECT_EQ (voiceSlot (3, 0).zonePlayers.size(), 4);
}

TEST_F (SamplerSlotLoading, AMultisampleSlotComesBackFromTheState)
{
    Record patch;
    patch.name = "Split";
    patch.zones = { patchZone (sample ("Low_C2.wav"), 0, 59, 48), patchZone (sample ("High_C4.wav"), 60, 127, 72) };
    synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    ASSERT_TRUE (waitForTables (0));
    // The route targets the second zone's start, a destination that exists only because the patch
    // has two zones.
    synth().modMatrixTree->setConnection (0, "Velocity", "Sampler 3002 Start", 0.5f);

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    // A new processor has no such patch, so reading the state must create the second zone's
    // parameters before the route can find its target.
    PyxAudioProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());

    const auto& zones = restored.synth.samplerSlots[0].zones;
    // The zones are there as soon as the state has been read; their tables follow later, which is
    // why the wait below also allows for a null table.
    ASSERT_EQ (zones.size(), 2);
    EXPECT_EQ (restored.synth.samplerSlots[0].name, "Split");
    EXPECT_EQ (std::tie (zones[1]->lowKey, zones[1]->highKey, zones[1]->rootKey), std::make_tuple (60, 127, 72));
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&zones] { return zones[1]->getTable() != nullptr && zones[1]->getTable()->isLoaded(); }));
    EXPECT_EQ (zones[1]->getTable()->getLoadedFile(), folder.getChildFile ("High_C4.wav"));

    // The route to the second zone's start is kept and connects.
    EXPECT_EQ (restored.synth.modMatrixTree->tree.getChild (0)[matrixslot::dest].toString(), "Sampler 3002 Start");
    // The name stored in the tree would survive even if nothing was found under it, so the voice's
    // live connections are counted too.
    EXPECT_EQ (dynamic_cast<PyxVoice&> (*restored.synth.getVoice (0)).modMatrix->getNumLiveConnections(), 1);
}

// The host's audio thread renders (under the callback lock, as the wrappers
// call the processor) while the message thread replaces a patch whose
// second zone a matrix route targets: the old zone's parameters are deleted
// only once no voice can reach them.
TEST_F (SamplerSlotLoading, ReplacingAPatchWhileAMatrixRouteTargetsItsSecondZoneIsSafeWhileRendering)
{
    Record patch;
    patch.zones = { patchZone (sample ("Low_C2.wav", 4096), 0, 59, 48), patchZone (sample ("High_C4.wav", 4096), 60, 127, 72) };
    synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    ASSERT_TRUE (waitForTables (0));
    synth().modMatrixTree->setConnection (0, "Velocity", "Sampler 3002 Start", 0.5f);
    synth().modMatrixTree->setConnection (1, "LFO 1", "Sampler 3002 Pan", 0.5f);

    std::atomic<bool> stop { false };
    std::thread audio ([this, &stop]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int block = 0; ! stop; ++block)
        {
            midi.clear();

            // Every fourth block starts a note on one of the keys 60, 64 and so on up to 80. All
            // lie in the second zone's 60 to 127, so the voices use the very zone whose parameters
            // are being replaced.
            if (block % 4 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60 + block % 24, (juce::uint8) 100), 0);

            // Taken anew for each block and released in between, so the thread replacing the patch
            // gets its turn.
            const juce::ScopedLock sl (processor.getCallbackLock());

            if (! processor.isSuspended())
                processor.processBlock (buffer, midi);
        }
    });

    for (int i = 0; i < 20; ++i)
    {
        synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
        // Leaves time for blocks to render between two replacements, so voices have picked up the
        // new zones before they are replaced again.
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    stop = true;
    // Joined before the first ASSERT, because returning with a joinable thread would terminate the
    // program.
    audio.join();

    // The route reaches the new zone 1 in every voice.
    auto* voice = dynamic_cast<PyxVoice*> (synth().getVoice (0));
    ASSERT_NE (voice, nullptr);
    // Two routes were set and twenty patches loaded: a lower count means a lost route, a higher
    // one a route connected again without letting go of the old.
    EXPECT_EQ (voice->modMatrix->getNumLiveConnections(), 2);
}

TEST_F (SamplerSlotLoading, ASnapshotListsTheZonesWithTablesTheirRowsAndRoundedKeys)
{
    Record patch;
    patch.zones = { patchZone (sample ("A_C2.wav"), 0, 59, 48), patchZone (folder.getChildFile ("Missing_C3.wav"), 60, 60, 60),
                    patchZone (sample ("C_C4.wav"), 61, 127, 72) };
    synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    // One of the three samples is missing for good, so the test waits for two loaded zones.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return synth().samplerSlots[0].getNumLoadedZones() == 2; }));

    auto& slot = synth().samplerSlots[0];
    // Row 0 plays zone 2, row 1 zone 0 and row 2 zone 1. Zone 1 has no sample and is left out, so
    // the snapshot lists zone 0 with routing id 1 and zone 2 with routing id 0.
    slot.order[0] = 2;
    slot.order[1] = 0;
    slot.order[2] = 1;
    auto& parameters = processor.samplerOscData[0];
    // Both values must become key 60, since halves round to the even number. Truncation would give
    // 59 for the first, and rounding halves up 61 for the second.
    parameters.getZoneParameters (0).rootKey->setValue (59.5f);
    parameters.getZoneParameters (2).rootKey->setValue (60.5f);

    const auto snapshot = synth().getMultiSamplePatch (0);
    ASSERT_EQ (snapshot.zones.size(), 2u);
    ASSERT_EQ (snapshot.parameterSets.size(), 2u);

    struct Expected
    {
        const char* id;
        int routingId, rootKey, lowKey;
        juce::File file;
    };

    // The ids count the zones listed, the missing one left out.
    const Expected expected[] { { "0", 1, 60, 0, folder.getChildFile ("A_C2.wav") },
                                { "1", 0, 60, 61, folder.getChildFile ("C_C4.wav") } };

    for (size_t i = 0; i < 2; ++i)
    {
        const auto& zone = snapshot.zones[i];
        EXPECT_EQ (zone.parameterSetId, expected[i].id);
        EXPECT_EQ (snapshot.parameterSets[i].id, expected[i].id);
        EXPECT_EQ (zone.routingId, expected[i].routingId);
        EXPECT_EQ (zone.rootKey, expected[i].rootKey);
        EXPECT_EQ (zone.lowKey, expected[i].lowKey);
        EXPECT_EQ (juce::File (zone.path), expected[i].file);
    }

    // With every zone loaded, order 2, 0, 1 gives the zones rows 1, 2 and 0.
    patch.zones[1] = patchZone (sample ("Missing_C3.wav"), 60, 60, 60);
    synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    ASSERT_TRUE (waitForTables (0));
    // Loading the patch again sets up the rows anew, so the order is put back before the second
    // snapshot.
    slot.order[0] = 2;
    slot.order[1] = 0;
    slot.order[2] = 1;
    std::vector<int> routing;

    for (const auto& zone : synth().getMultiSamplePatch (0).zones)
        routing.push_back (zone.routingId);

    EXPECT_EQ (routing, (std::vector<int> { 1, 2, 0 }));
}

// The zones' requests change under the loader's lock (a finished table, a
// state read on the host's thread): the snapshot reads them under it too.
TEST_F (SamplerSlotLoading, ASnapshotWaitsForTheLoadersLock)
{
    synth().loadSamplerFile (0, sample ("A_C2.wav").getFullPathName());
    ASSERT_TRUE (waitForTables (0));

    std::promise<void> held, finished;
    std::thread writer ([&, done = finished.get_future()]
    {
        const juce::ScopedLock sl (synth().sharedWavetables->getSamplerTableLock());
        held.set_value();
        done.wait();
    });
    // Waits until the writer really has the lock; otherwise the snapshot could slip in first.
    held.get_future().wait();

    auto snapshot = std::async (std::launch::async, [this] { return synth().getMultiSamplePatch (0); });
    // A snapshot that didn't take the lock would be ready well within this time, so a timeout is
    // the passing result.
    EXPECT_EQ (snapshot.wait_for (std::chrono::milliseconds (100)), std::future_status::timeout);

    // The lock must be released before get(), which would otherwise wait for a snapshot that can't
    // finish.
    finished.set_value();
    writer.join();
    EXPECT_EQ (snapshot.get().zones.size(), 1u);
}

TEST_F (SamplerSlotLoading, ASavedSlotReloadsToTheSameZonesPlainOrCollected)
{
    Record patch;
    patch.name = "Split";
    patch.zones = { patchZone (sample ("Low_C2.wav"), 0, 59, 48), patchZone (sample ("High_C4.wav"), 60, 127, 72) };
    // One set gives both zones a start of 0.25. The reloaded patch is expected to carry that value
    // in a set for each zone.
    patch.parameterSets.emplace_back().id = "global";
    patch.parameterSets[0][Record::start] = 0.25f;
    synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    ASSERT_TRUE (waitForTables (0));

    const auto saved = synth().getMultiSamplePatch (0);
    const auto plain = folder.getChildFile ("Plain");
    const auto collected = folder.getChildFile ("Collected/Split");
    collected.getParentDirectory().createDirectory();
    ASSERT_TRUE (synth().saveMultiSamplePatch (0, plain.getFullPathName(), false, false));
    // The last argument collects the samples. The result is named after the parent folder: saving
    // to Collected/Split gives Collected.MSPr with its samples in Collected.samples, both beside
    // that folder.
    ASSERT_TRUE (synth().saveMultiSamplePatch (0, collected.getFullPathName(), false, true));

    struct Case
    {
        juce::File file;
        bool samplesNextToPatch;
    };

    for (const auto& c : { Case { plain.withFileExtension ("MSPr"), false },
                           Case { folder.getChildFile ("Collected.MSPr"), true } })
    {
        auto reread = readMultiSamplePatchFile (c.file.getFullPathName(), c.samplesNextToPatch);
        // Reloaded into another slot, so the slot the patch was saved from stays as it was.
        synth().loadMultiSampleIntoSlot (reread, 1, {}, true);
        ASSERT_TRUE (waitForTables (1)) << c.file.getFileName();

        const auto reloaded = synth().getMultiSamplePatch (1);
        ASSERT_EQ (reloaded.zones.size(), saved.zones.size());

        for (size_t i = 0; i < saved.zones.size(); ++i)
        {
            const auto& a = saved.zones[i];
            const auto& b = reloaded.zones[i];
            EXPECT_EQ (std::tie (a.lowKey, a.highKey, a.rootKey, a.routingId), std::tie (b.lowKey, b.highKey, b.rootKey, b.routingId));
            // Collected samples are copies in another folder, so names and sizes are compared and
            // not full paths.
            EXPECT_EQ (juce::File (b.path).getFileName(), juce::File (a.path).getFileName());
            EXPECT_EQ (juce::File (b.path).getSize(), juce::File (a.path).getSize());
            EXPECT_FLOAT_EQ (reloaded.parameterSets[i][Record::start], 0.25f);
        }
    }

    EXPECT_TRUE (folder.getChildFile ("Collected.samples/High_C4.wav").existsAsFile());
}

TEST_F (SamplerSlotLoading, SampleFilesBecomeAMappedMultisampleAndZonesCanBeEmptiedOneByOne)
{
    struct Listener : PyxSynth::Listener
    {
        void oscillatorFileChanged (int index, const juce::String& path, bool builtInPlace) override
        {
            // Each call becomes one string: index 4 with an empty path gives "4 ", or "4 built "
            // when built in place.
            calls.add (juce::String (index) + (builtInPlace ? " built " : " ") + path);
        }
        void multiSampleChanged() override {}
        juce::StringArray calls;
    } listener;

    // The higher sample comes first, so the order of the zones below can't be that of the list.
    const juce::StringArray files { sample ("Keys_C4.wav").getFullPathName(), sample ("Keys_C2.wav").getFullPathName() };
    synth().listeners.add (&listener);
    // With false, index 4 lands in sampler slot 1. With true, as in the call for slot 2 further
    // down, the index is the sampler slot itself.
    synth().loadMultiSampleFiles (4, files, false);
    ASSERT_TRUE (waitForTables (1));

    auto& parameters = processor.samplerOscData[1];
    const auto keys = [&parameters] (int zone)
    {
        const auto& z = parameters.getZoneParameters (zone);
        return std::make_tuple ((int) z.lowKey->getValue(), (int) z.highKey->getValue(), (int) z.rootKey->getValue());
    };
    // Sorted by root key: the C2 sample takes the lower half.
    EXPECT_EQ (keys (0), std::make_tuple (21, 64, 48));
    EXPECT_EQ (keys (1), std::make_tuple (65, 108, 72));
    EXPECT_EQ (parameters.getZoneParameters (1).mixer.retrig->getValue(), 1.0f);
    EXPECT_EQ (listener.calls.joinIntoString ("|"), "4 |4 built ");

    synth().loadMultiSampleFiles (2, { files[0] }, true);
    ASSERT_TRUE (waitForTables (2));
    // Built from a single file, the zone covers just its root key, 72, unlike the 21 to 108 a
    // plain sample load gives.
    EXPECT_EQ (processor.samplerOscData[2].firstZone.lowKey->getValue(), 72.0f);
    EXPECT_EQ (processor.samplerOscData[2].firstZone.highKey->getValue(), 72.0f);

    // Emptying the zones: a sounding voice lets go too, and the slot forgets
    // its file once nothing is left.
    synth().samplerOscFiles.set (1, files[0]);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // Key 80 falls in zone 1's range of 65 to 108, so the zone emptied first is the one sounding.
    midi.addEvent (juce::MidiMessage::noteOn (1, 80, (juce::uint8) 100), 0);
    processor.processBlock (buffer, midi);
    auto& player = *voiceSlot (0, 1).zonePlayers[1];

    synth().removeZoneSample (1, 1);
    EXPECT_EQ (synth().samplerSlots[1].zones[1]->getTable(), nullptr);
    // No block or message loop runs after the removal, so the voice must have let go by the time
    // the call returns.
    EXPECT_EQ (player.table, nullptr);
    // Zone 0 still has its sample, so the slot keeps its file until the next removal.
    EXPECT_EQ (synth().samplerOscFiles[1], files[0]);

    synth().removeZoneSample (1, 0);
    EXPECT_EQ (synth().samplerOscFiles[1], "");
    EXPECT_EQ (synth().samplerSlots[1].getNumLoadedZones(), 0);
    // The listener is a local and the synth outlives it, so it has to be taken off the list here.
    synth().listeners.remove (&listener);
}

TEST_F (SamplerSlotLoading, ASamplerCopyRebuildsTheZonesWithSamplesAndTheValuesLoadingApplies)
{
    Record patch;
    patch.name = "Layers";
    patch.zones = { patchZone (sample ("A_C2.wav"), 0, 59, 48), patchZone (folder.getChildFile ("Gone_C3.wav"), 60, 60, 60),
                    patchZone (sample ("C_C4.wav"), 61, 127, 72) };
    synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return synth().samplerSlots[0].getNumLoadedZones() == 2; }));
    // Row 0 now plays the source's zone 2 and row 2 its zone 0, the reverse of the zones' own
    // order.
    synth().samplerSlots[0].order[0] = 2;
    synth().samplerSlots[0].order[2] = 0;

    auto& source = processor.samplerOscData[0].getZoneParameters (0);
    auto& destination = processor.samplerOscData[1].getZoneParameters (0);
    source.start->setValue (0.3f);
    source.mixer.oscGain->setValue (0.2f);
    source.mixer.pan->setValue (0.9f);
    // Taken before the copy, to show afterwards that gain and pan are the destination's own and
    // not the source's 0.2 and 0.9.
    const auto destinationGain = destination.mixer.oscGain->getValue();
    const auto destinationPan = destination.mixer.pan->getValue();

    synth().copyOscillator (0, 1, true);
    ASSERT_TRUE (waitForTables (1));

    const auto& copy = synth().samplerSlots[1];
    // The zone without a sample is left out, so the source's zone 2 becomes zone 1 of the copy.
    ASSERT_EQ (copy.zones.size(), 2);
    EXPECT_EQ (copy.name, "Layers");
    EXPECT_EQ (copy.zones[0]->getTable()->getLoadedFile(), folder.getChildFile ("A_C2.wav"));
    EXPECT_EQ (copy.zones[1]->getTable()->getLoadedFile(), folder.getChildFile ("C_C4.wav"));
    EXPECT_EQ (copy.lastRow, 1);
    // The source plays zone 2 before zone 0. With zone 2 renumbered to 1, the copy's rows are 1,
    // 0.
    EXPECT_EQ (copy.order[0], 1) << "rows follow the source's order";
    EXPECT_EQ (copy.order[1], 0);
    EXPECT_FLOAT_EQ (destination.start->getValue(), 0.3f);
    EXPECT_EQ (destination.mixer.oscGain->getValue(), destinationGain);
    EXPECT_EQ (destination.mixer.pan->getValue(), destinationPan);
}
