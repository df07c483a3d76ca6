/*
 * Checks sampler slots, each with one zone of its own that the host sees and a growing list of
 * added zones that it does not. Each zone carries 36 parameters: 24 from a mixer channel and
 * twelve for the sampler. Creating a slot's own zone for the host registers 22 of them, the
 * fixture's destructor hands over nine more, and the five key and velocity range parameters stay
 * out of the host list. The tests follow names, registration, zone lookup, clearing and rebuilding
 * across three slots.
 */
#include "core/parameters/sections/SamplerOscParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
// Zone 0 is the slot's own, so the added zones run from 1 to 127.
constexpr int maxZones = 128;

std::vector<PluginParameter*> mixerFirstPassOf (const MixerChannelParameters& c)
{
    return { c.solo, c.mute, c.pan, c.oscGain, c.oscGainEnv, c.filter, c.filterBypass, c.octave,
             c.semi, c.fine, c.velocity, c.keyTrack, c.pitchCoarse, c.pitchFine, c.retrig };
}

// The order of these nine matters less than that of the first pass: here they are checked one by
// one for being absent from the host, not by position.
std::vector<PluginParameter*> mixerLatePassOf (const MixerChannelParameters& c)
{
    return { c.vco, c.MSpan, c.MSGain, c.MSoctave, c.MSsemi, c.MSfine, c.onShot, c.noteOff, c.MSwidth };
}

// The seven that the host sees, in host order.
std::vector<PluginParameter*> samplerHostParametersOf (const SamplerZoneParameters& z)
{
    return { z.hiPass, z.start, z.end, z.loopStart, z.xFade, z.reverse, z.loop };
}

// These five are left out of the host list even for a slot that is created for the host.
std::vector<PluginParameter*> rangeParametersOf (const SamplerZoneParameters& z)
{
    return { z.highKey, z.lowKey, z.highVel, z.lowVel, z.rootKey };
}

// Joins the four groups, 15 + 9 + 7 + 5 = 36 pointers. Two results can be compared with == to show
// that a zone still holds the same parameter objects.
std::vector<PluginParameter*> allParametersOf (const SamplerZoneParameters& z)
{
    std::vector<PluginParameter*> all;
    for (const auto& part : { mixerFirstPassOf (z.mixer), mixerLatePassOf (z.mixer),
                              samplerHostParametersOf (z), rangeParametersOf (z) })
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

bool isHostParameter (const juce::AudioProcessor& processor, const PluginParameter* parameter)
{
    // contains wants a non-const pointer, so the const is cast away; the parameter is looked up by
    // address and not changed.
    return processor.getParameters().contains (const_cast<PluginParameter*> (parameter));
}

class SamplerOscParametersTest : public ::testing::Test
{
protected:
    // The late pass of the processor's construction: each slot created for the
    // host hands its nine late mixer parameters over, and the processor owns them.
    ~SamplerOscParametersTest() override
    {
        // vco stands for the nine late parameters, which are handed over as a group. A null vco
        // means the slot was never created, and one already in the host list means the pass is
        // done; repeating it would register the same objects twice. The destructor body runs while
        // processor and slots still exist, so the hand-over has to happen here.
        for (auto& slot : slots)
            if (auto* vco = slot.firstZone.mixer.vco; vco != nullptr && ! isHostParameter (processor, vco))
                registerLateMixerParameters (processor, slot.firstZone.mixer);
    }

    // Grows the slot's zone list to hold zone `zoneIndex`, as the multisample loader does.
    void addZone (int slotIndex, int zoneIndex)
    {
        auto& slot = slots[slotIndex];
        // Zone n is stored at addedZones[n - 1], so the list needs at least zoneIndex entries.
        // Adding zone 3 to an empty list makes three records, of which just the third gets
        // parameters. A list that is long enough is left as it is.
        while ((int) slot.addedZones.size() < zoneIndex)
            slot.addedZones.push_back (std::make_unique<SamplerZoneParameters>());

        // The false keeps the zone's parameters away from the host.
        processor.createSamplerOscParameters (slot, slotIndex, zoneIndex, false);
    }

    int registeredSinceStart() const { return processor.getParameters().size() - before; }

    PyxAudioProcessor processor;
    // Counts what the processor holds before a test starts, so registeredSinceStart starts at
    // zero. It must stay declared after processor, which it reads.
    const int before = processor.getParameters().size();
    MultiSamplePatchData slots[3];
};

struct ExpectedSamplerParameter
{
    const char* id;
    const char* name;
    float minimum, maximum, defaultReal;
    const char* label;
    // True for start and end, false for the other ten.
    bool meta;
    float textAt;     // a normalised value...
    const char* text; // ...and the text the host shows for it
};

// The twelve sampler parameters of the first slot, in creation order.
const ExpectedSamplerParameter samplerDefinitions[] = {
    { "hiPassSamplerOsc0", "Sampler 4 HiPass", 0, 20000, 0, "Hz", false, 0.5f, "300.00 Hz" },
    { "startSamplerOsc0", "Sampler 4 Start", 0, 100, 0, "%", true, 0.25f, "25.00 %" },
    { "endSamplerOsc0", "Sampler 4 End", 0, 100, 100, "%", true, 1.0f, "100.00 %" },
    { "loopStartSamplerOsc0", "Sampler 4 LoopStart", 0, 100, 0, "%", false, 0.5f, "50.00 %" },
    { "xFadeSamplerOsc0", "Sampler 4 xFade", 0, 100, 0, "%", false, 0.0f, "0.00 %" },
    { "reverseSamplerOsc0", "Sampler 4 Reverse", 0, 1, 0, "", false, 1.0f, "1" },
    { "loopSamplerOsc0", "Sampler 4 Loop", 0, 1, 1, "", false, 0.0f, "0" },
    { "highKeySamplerOsc0", "Sampler 4 HighKey", 0, 127, 127, "", false, 1.0f, "127 " },
    { "lowKeySamplerOsc0", "Sampler 4 LowKey", 0, 127, 0, "", false, 0.0f, "0 " },
    { "highVelSamplerOsc0", "Sampler 4 HighVel", 0, 127, 127, "", false, 100.0f / 127.0f, "100 " },
    { "lowVelSamplerOsc0", "Sampler 4 LowVel", 0, 127, 0, "", false, 1.0f, "127 " },
    { "rootKeySamplerOsc0", "Sampler 4 rootKey", 0, 127, 60, "", false, 60.0f / 127.0f, "60 " },
};
} // namespace

TEST_F (SamplerOscParametersTest, DefinesTheTwelveSamplerParameters)
{
    processor.createSamplerOscParameters (slots[0], 0, 0, true);
    const auto& zone = slots[0].firstZone;

    // The seven host parameters and then the five ranges give the order of samplerDefinitions, so
    // entry i of the table describes fields[i].
    auto fields = samplerHostParametersOf (zone);
    const auto ranges = rangeParametersOf (zone);
    fields.insert (fields.end(), ranges.begin(), ranges.end());
    ASSERT_EQ (fields.size(), std::size (samplerDefinitions));

    for (size_t i = 0; i < fields.size(); ++i)
    {
        const auto& expected = samplerDefinitions[i];
        SCOPED_TRACE (expected.id);
        ASSERT_NE (fields[i], nullptr);
        const auto& parameter = *fields[i];

        EXPECT_EQ (parameter.getParameterID(), expected.id);
        EXPECT_EQ (parameter.getName (100), expected.name);
        EXPECT_FLOAT_EQ (parameter.normalisedToReal (0.0f), expected.minimum);
        EXPECT_FLOAT_EQ (parameter.normalisedToReal (1.0f), expected.maximum);
        // The default is stored normalised, so it is converted back before the comparison: rootKey
        // holds 60 / 127 and gives 60.
        EXPECT_FLOAT_EQ (parameter.normalisedToReal (parameter.getDefaultValue()), expected.defaultReal);
        EXPECT_EQ (parameter.getValue(), parameter.getDefaultValue()) << "starts on its default";
        EXPECT_EQ (parameter.getLabel(), expected.label);
        EXPECT_EQ (parameter.isMetaParameter(), expected.meta);
        EXPECT_TRUE (parameter.isAutomatable());
        EXPECT_FALSE (parameter.keepOnStateLoad);
        // Without texts of their own the parameters show numbers, such as "127 " for highKey.
        EXPECT_TRUE (parameter.valueTexts.empty());
        EXPECT_EQ (parameter.getText (expected.textAt, 0), expected.text);
    }

    // 300 Hz sits at the middle of a range up to 20000 Hz, so the skew is log(0.5) / log(0.015),
    // about 0.165. start has no such bend, hence its skew of 1.
    EXPECT_NEAR (zone.hiPass->getSkew(), std::log (0.5) / std::log (300.0 / 20000.0), 1.0e-5);
    EXPECT_EQ (zone.start->getSkew(), 1.0f);
    EXPECT_EQ (zone.highKey->getNumSteps(), 128);
    EXPECT_EQ (zone.loopPosition, 0.0f);
    EXPECT_TRUE (zone.zoneReady);

    for (auto* window : { zone.hiPass, zone.start, zone.end, zone.loopStart, zone.xFade })
    {
        SCOPED_TRACE (window->getParameterID());
        EXPECT_FALSE (window->isGlobal) << "modulated per voice";
        // Cuts "Sampler 4 " off the visible name and puts "Sampler 1 " in front: "Sampler 4 Start"
        // is known to the modulation side as "Sampler 1 Start".
        EXPECT_EQ (window->idName, "Sampler 1 " + window->getName (100).fromFirstOccurrenceOf ("Sampler 4 ", false, false));
        EXPECT_EQ (window->displayName, window->getName (100));
    }
}

TEST_F (SamplerOscParametersTest, EachSlotRegistersItsChannelThenItsSevenSamplerParameters)
{
    // The first slot is 4 to the user and 1 to the modulation side, while its IDs end in 0. The
    // three numberings move together from slot to slot.
    const char* const displayPrefixes[] = { "Sampler 4 ", "Sampler 5 ", "Sampler 6 " };
    const char* const modulationPrefixes[] = { "Sampler 1 ", "Sampler 2 ", "Sampler 3 " };

    for (int s = 0; s < 3; ++s)
        processor.createSamplerOscParameters (slots[s], s, 0, true);

    // 22 per slot: the channel's fifteen first-pass parameters plus seven for the sampler. The
    // assert comes first because the loop below indexes the host list up to that count.
    ASSERT_EQ (registeredSinceStart(), 3 * 22);

    for (int s = 0; s < 3; ++s)
    {
        SCOPED_TRACE (s);
        const auto& zone = slots[s].firstZone;
        auto expected = mixerFirstPassOf (zone.mixer);
        const auto sampler = samplerHostParametersOf (zone);
        expected.insert (expected.end(), sampler.begin(), sampler.end());

        // Slot s starts 22 * s after the fixture's count, so position 3 of slot 1 is at before +
        // 25.
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ (processor.getParameters()[before + 22 * s + (int) k], expected[k]) << "slot position " << k;

        const auto suffix = "SamplerOsc" + juce::String (s);
        EXPECT_EQ (expected.front()->getParameterID(), "solo" + suffix);
        EXPECT_EQ (expected.back()->getParameterID(), "loop" + suffix);
        EXPECT_EQ (zone.rootKey->getParameterID(), "rootKey" + suffix);
        EXPECT_EQ (zone.mixer.pan->getName (100), juce::String (displayPrefixes[s]) + "Pan");
        EXPECT_EQ (zone.mixer.pan->idName, juce::String (modulationPrefixes[s]) + "Pan");
        EXPECT_EQ (zone.hiPass->idName, juce::String (modulationPrefixes[s]) + "HiPass");

        for (auto* range : rangeParametersOf (zone))
            EXPECT_FALSE (isHostParameter (processor, range)) << range->getParameterID();
        for (auto* late : mixerLatePassOf (zone.mixer))
            EXPECT_FALSE (isHostParameter (processor, late)) << "waits for the late pass: " << late->getParameterID();
    }
}

TEST_F (SamplerOscParametersTest, AddedZonesAreNamedAfterTheirSlotAndNeverReachTheHost)
{
    // One number n gives the three names: the ID ends in n, the display prefix has n + 4 and the
    // modulation prefix n + 1. For slot 1, zone 2, n is 1002, which gives 1006 and 1003. Slot 0
    // counts from 3000, so its zone 1 has n = 3001.
    struct Case
    {
        int slot, zone;
        const char* idSuffix;
        const char* displayPrefix;
        const char* modulationPrefix;
    };
    // The first slot's added zones take the numbers after the last slot's,
    // since 1 and 2 already name the other slots.
    const Case cases[] = {
        { 1, 1, "SamplerOsc1001", "Sampler 1005 ", "Sampler 1002 " },
        { 1, 2, "SamplerOsc1002", "Sampler 1006 ", "Sampler 1003 " },
        { 2, 127, "SamplerOsc2127", "Sampler 2131 ", "Sampler 2128 " },
        { 0, 1, "SamplerOsc3001", "Sampler 3005 ", "Sampler 3002 " },
        { 0, 2, "SamplerOsc3002", "Sampler 3006 ", "Sampler 3003 " },
        { 0, 127, "SamplerOsc3127", "Sampler 3131 ", "Sampler 3128 " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.idSuffix);
        addZone (c.slot, c.zone);
        const auto& zone = slots[c.slot].getZoneParameters (c.zone);
        // getZoneParameters falls back to the slot's own zone for an index it cannot find. Without
        // this check a missing record would send the rest of the loop to the wrong zone.
        ASSERT_NE (&zone, &slots[c.slot].firstZone);

        EXPECT_TRUE (zone.zoneReady);
        EXPECT_EQ (zone.hiPass->getParameterID(), juce::String ("hiPass") + c.idSuffix);
        EXPECT_EQ (zone.rootKey->getParameterID(), juce::String ("rootKey") + c.idSuffix);
        EXPECT_EQ (zone.xFade->getName (100), juce::String (c.displayPrefix) + "xFade");
        EXPECT_EQ (zone.xFade->idName, juce::String (c.modulationPrefix) + "xFade");
        EXPECT_EQ (zone.mixer.pan->getParameterID(), juce::String ("pan") + c.idSuffix);
        EXPECT_EQ (zone.mixer.pan->idName, juce::String (c.modulationPrefix) + "Pan");
        EXPECT_EQ (zone.mixer.pan->displayName, juce::String (c.displayPrefix) + "Pan");

        for (auto* parameter : allParametersOf (zone))
        {
            ASSERT_NE (parameter, nullptr);
            EXPECT_FALSE (isHostParameter (processor, parameter)) << parameter->getParameterID();
        }
    }

    // No slot was created for the host in this test, so even one registered parameter would have
    // come from an added zone.
    EXPECT_EQ (registeredSinceStart(), 0);
}

TEST_F (SamplerOscParametersTest, EveryZoneOfEverySlotHasNamesOfItsOwn)
{
    // The sets are shared by the three slots, so a clash between slots is found as well as one
    // inside a slot.
    std::set<juce::String> ids, names, destinationIds;

    for (int s = 0; s < 3; ++s)
    {
        processor.createSamplerOscParameters (slots[s], s, 0, true);
        for (int z = 1; z < maxZones; ++z)
            addZone (s, z);

        // Visible numbers of added zones run from 1005 to 3131 and so begin with 1, 2 or 3. That
        // keeps them clear of the prefixes "Sampler 4", "Sampler 5" and "Sampler 6" checked below.
        for (int z = 0; z < maxZones; ++z)
        {
            for (auto* parameter : allParametersOf (slots[s].getZoneParameters (z)))
            {
                const auto name = parameter->getName (100);
                // insert reports false in second when the string is already in the set, so the
                // message names the exact duplicate.
                EXPECT_TRUE (ids.insert (parameter->getParameterID()).second) << parameter->getParameterID();
                EXPECT_TRUE (names.insert (name).second) << name;

                if (auto* destination = dynamic_cast<FloatParameterMod*> (parameter))
                    EXPECT_TRUE (destinationIds.insert (destination->idName).second)
                        << "a matrix keeps one destination per name: " << destination->idName;

                // The modulation menus file a destination under a slot by this prefix.
                if (z > 0)
                    for (auto slotGroup : { "Sampler 4", "Sampler 5", "Sampler 6" })
                        EXPECT_FALSE (name.startsWithIgnoreCase (slotGroup)) << name;
            }
        }
    }

    // 3 slots * 128 zones * 36 parameters = 13824 different IDs. The total also fails if a zone
    // lacks a parameter, which the duplicate checks alone would not show.
    EXPECT_EQ (ids.size(), (size_t) 3 * maxZones * 36);
    EXPECT_EQ (registeredSinceStart(), 3 * 22);
}

TEST_F (SamplerOscParametersTest, ZonesResolveToTheirOwnRecordOrTheSlots)
{
    processor.createSamplerOscParameters (slots[1], 1, 0, true);
    // Asking for zone 2 first makes records for zones 1 and 2 but fills the second alone, which
    // the last two checks rely on.
    addZone (1, 2);
    auto& slot = slots[1];

    EXPECT_EQ (&slot.getZoneParameters (0), &slot.firstZone);
    EXPECT_EQ (&slot.getZoneParameters (1), slot.addedZones[0].get());
    EXPECT_EQ (&slot.getZoneParameters (2), slot.addedZones[1].get());
    // Two records exist, so the highest added zone is 2. An index past it or below zero gives the
    // slot's own zone and not an error, so a caller has to compare addresses to notice.
    EXPECT_EQ (&slot.getZoneParameters (3), &slot.firstZone) << "beyond the added records";
    EXPECT_EQ (&slot.getZoneParameters (-1), &slot.firstZone);

    // A record can exist without parameters; zoneReady has to be checked before its pointers are
    // used.
    EXPECT_FALSE (slot.addedZones[0]->zoneReady) << "zone 1 was added but never given parameters";
    EXPECT_EQ (slot.addedZones[0]->hiPass, nullptr);
}

TEST_F (SamplerOscParametersTest, AZoneWithoutARecordLeavesTheSlotAlone)
{
    processor.createSamplerOscParameters (slots[2], 2, 0, true);
    // This local hides the fixture's before; registeredSinceStart still reads the member.
    const auto before = allParametersOf (slots[2].firstZone);

    // Creation must not share the fallback of getZoneParameters. If an index without a record
    // ended up at firstZone, the slot's pointers would be replaced while the host still held the
    // old parameters.
    processor.createSamplerOscParameters (slots[2], 2, 1, false);
    processor.createSamplerOscParameters (slots[2], 2, -1, false);

    EXPECT_EQ (allParametersOf (slots[2].firstZone), before);
    EXPECT_TRUE (slots[2].addedZones.empty());
    EXPECT_EQ (registeredSinceStart(), 22);
}

TEST_F (SamplerOscParametersTest, ClearingZonesKeepsTheSlotsOwnZoneAndAllowsRebuilding)
{
    processor.createSamplerOscParameters (slots[0], 0, 0, true);
    // Kept as pointers, so the later comparison shows that the slot's zone has the same objects
    // and not just equal ones.
    const auto own = allParametersOf (slots[0].firstZone);
    addZone (0, 3);

    slots[0].clearZones();
    EXPECT_TRUE (slots[0].addedZones.empty());
    // Calling clear on a vector keeps its memory, so a capacity of zero shows that the storage was
    // released as well.
    EXPECT_EQ (slots[0].addedZones.capacity(), 0u);
    EXPECT_EQ (allParametersOf (slots[0].firstZone), own);

    // Rebuilding starts again from an empty list, and zone 1 gets the ID it would have had the
    // first time. Names follow from slot and zone index, not from how often zones were created.
    addZone (0, 1);
    EXPECT_TRUE (slots[0].getZoneParameters (1).zoneReady);
    EXPECT_EQ (slots[0].getZoneParameters (1).start->getParameterID(), "startSamplerOsc3001");
}
