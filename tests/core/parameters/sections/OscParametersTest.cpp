/*
 * Checks what one oscillator adds to the processor: fifteen mixer channel parameters first, then
 * fourteen of its own. The fixture's create returns those 29 in host order and afterwards hands
 * over the channel's nine late parameters, so that the processor owns them too. The helpers above
 * the fixture list the same record in different orders for different checks. Later tests cover the
 * choice texts, the modulation names and the sub table picked at creation.
 */
#include "core/parameters/sections/OscParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "support/ParameterDefinitions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using pyx::test::ExpectedParameter;

// Fifteen of the channel's 24 fields, in the order they are registered. The nine left out belong
// to the late pass and do not appear in what create returns.
std::vector<PluginParameter*> mixerFirstPassOf (const MixerChannelParameters& c)
{
    return { c.solo, c.mute, c.pan, c.oscGain, c.oscGainEnv, c.filter, c.filterBypass, c.octave,
             c.semi, c.fine, c.velocity, c.keyTrack, c.pitchCoarse, c.pitchFine, c.retrig };
}

// The oscillator's own fourteen as the host sees them: pulseWidth before sync.
std::vector<PluginParameter*> ownInHostOrder (const OscParameters& r)
{
    return { r.morph, r.phase, r.pulseWidth, r.sync, r.FMamount, r.FMsource, r.fmFilter,
             r.numVoices, r.detune, r.shape, r.subType, r.sub, r.width, r.morphVelocity };
}

// Ten of the fourteen; FMsource, fmFilter, numVoices and subType are left out. The order has no
// meaning here, because each entry is checked alone.
std::vector<FloatParameterMod*> destinationsOf (const OscParameters& r)
{
    return { r.morph, r.phase, r.sync, r.pulseWidth, r.FMamount, r.detune, r.shape, r.sub, r.width, r.morphVelocity };
}

// In host order, for the first oscillator.
const ExpectedParameter firstOscillatorDefinitions[] = {
    { "morphOsc0", "Osc 1 Morph", 0, 100, 0, "%", true, 0.5f, "50.00 %" },
    { "phaseOsc0", "Osc 1 Phase", 0, 100, 0, "%", true, 1.0f, "100.00 %" },
    { "pulseWidthOsc0", "Osc 1 Pulse Width", 0, 100, 0, "%", true, 0.25f, "25.00 %" },
    { "syncOsc0", "Osc 1 Sync", 0, 100, 0, "", true, 1.0f, "100.00 " },
    { "FMamountOsc0", "Osc 1 FM amount", 0, 100, 0, "%", true, 0.0f, "0.00 %" },
    { "FMsourceOsc0", "Osc 1 FM source", 0, 2, 0, "", true, 0.0f, "Osc 2" },
    { "fmFilterOsc0", "Osc 1 FM filter", 0, 7, 0, "", true, 0.0f, "Off" },
    { "numVoicesOsc0", "Osc 1 Num Voices", 0, 9, 1, "", true, 1.0f, "9 " },
    { "detuneOsc0", "Osc 1 Detune", 0, 100, 50, "%", true, 0.5f, "50.00 %" },
    { "shapeOsc0", "Osc 1 Shape", -100, 100, 0, "%", true, 0.0f, "-100.00 %" },
    { "subTypeOsc0", "Osc 1 Sub Wave", 0, 2, 0, "", false, 0.0f, "Square" },
    { "subOsc0", "Osc 1 Sub", 0, 100, 0, "%", true, 1.0f, "100.00 %" },
    { "widthOsc0", "Osc 1 Width", 0, 100, 100, "%", true, 1.0f, "100.00 %" },
    { "morphVelocityOsc0", "Osc 1 Morph Velocity", -100, 100, 0, "%", true, 0.5f, "0.00 %" },
};

class OscParametersTest : public ::testing::Test
{
protected:
    // Creates oscillator oscIndex and returns what it registered with the host.
    std::vector<juce::AudioProcessorParameter*> create (int oscIndex)
    {
        const auto before = processor.getParameters().size();
        processor.createOscParameters (records[oscIndex], oscIndex);
        // Taken before the late pass below, so the nine late parameters stay out of the result and
        // the host positions start with the channel's first one.
        auto registered = pyx::test::parametersFrom (processor, before);

        // The processor owns only what it registered: hand it the late nine too.
        registerLateMixerParameters (processor, records[oscIndex].mixer);
        return registered;
    }

    static juce::String textOf (const PluginParameter& parameter, float real)
    {
        // getText takes a normalised value, so the real one is converted first: FMsource 1 in the
        // range 0 to 2 becomes 0.5.
        return parameter.getText (parameter.realToNormalised (real), 0);
    }

    PyxAudioProcessor processor;
    // Indexed by oscIndex, so create accepts 0 to 2. A record must be filled by create before its
    // pointers are used.
    OscParameters records[3];
};
} // namespace

TEST_F (OscParametersTest, DefinesTheOscillatorsOwnFourteen)
{
    create (0);

    const auto own = ownInHostOrder (records[0]);
    ASSERT_EQ (own.size(), std::size (firstOscillatorDefinitions));
    for (size_t i = 0; i < own.size(); ++i)
    {
        ASSERT_NE (own[i], nullptr);
        pyx::test::expectDefinition (*own[i], firstOscillatorDefinitions[i]);
    }
}

TEST_F (OscParametersTest, EachOscillatorRegistersItsMixerPassThenItsOwnParameters)
{
    struct Case
    {
        const char* idSuffix;
        const char* namePrefix;
        // The defaults as real values, which depend on the oscillator: the sources are 0, 1 and 2,
        // and the first oscillator starts with 1 for numVoices while the others start with 0.
        float fmSource;
        float numVoices;
    };
    const Case cases[] = {
        { "Osc0", "Osc 1 ", 0, 1 },
        { "Osc1", "Osc 2 ", 1, 0 },
        { "Osc2", "Osc 3 ", 2, 0 },
    };

    for (int i = 0; i < 3; ++i)
    {
        const auto& expected = cases[i];
        SCOPED_TRACE (expected.namePrefix);

        const auto registered = create (i);
        // The expected order is built by joining the two lists, so own parameter j is at host
        // position 15 + j; for instance, morph comes at 15 and phase at 16.
        auto inHostOrder = mixerFirstPassOf (records[i].mixer);
        const auto own = ownInHostOrder (records[i]);
        inHostOrder.insert (inHostOrder.end(), own.begin(), own.end());

        // 15 from the channel plus 14 of the oscillator's own. The assert also keeps the loop from
        // reading past the end of inHostOrder.
        ASSERT_EQ (registered.size(), 29u);
        for (size_t k = 0; k < registered.size(); ++k)
        {
            EXPECT_EQ (registered[k], inHostOrder[k]) << "host position " << k;
            // The suffix counts from 0 and the name prefix from 1, so "Osc0" goes with "Osc 1 ".
            EXPECT_TRUE (inHostOrder[k]->getParameterID().endsWith (expected.idSuffix)) << inHostOrder[k]->getParameterID();
            EXPECT_TRUE (inHostOrder[k]->getName (100).startsWith (expected.namePrefix)) << inHostOrder[k]->getName (100);
        }

        EXPECT_EQ (records[i].mixer.pan->idName, juce::String (expected.namePrefix) + "Pan");
        EXPECT_EQ (records[i].FMsource->normalisedToReal (records[i].FMsource->getDefaultValue()), expected.fmSource);
        EXPECT_EQ (records[i].numVoices->normalisedToReal (records[i].numVoices->getDefaultValue()), expected.numVoices);
    }
}

TEST_F (OscParametersTest, ChoicesShowTheirNamesOnEveryOscillator)
{
    for (int i = 0; i < 3; ++i)
        create (i);

    struct Case
    {
        // A pointer to a member names the field without naming a record, so one table serves the
        // three oscillators; record.*field then gives that record's parameter.
        IntParameter* OscParameters::*field;
        float real;
        const char* text;
    };
    // fmFilter runs from 0 to 7 but not each value has a name: 3 shows "5k", while 5 and 7 show
    // the plain number with a space after it.
    const Case cases[] = {
        { &OscParameters::FMsource, 0, "Osc 2" },
        { &OscParameters::FMsource, 1, "Osc 3" },
        { &OscParameters::FMsource, 2, "Sub" },
        { &OscParameters::fmFilter, 1, "1k" },
        { &OscParameters::fmFilter, 2, "2.5k" },
        { &OscParameters::fmFilter, 3, "5k" },
        { &OscParameters::fmFilter, 5, "5 " },
        { &OscParameters::fmFilter, 7, "7 " },
        { &OscParameters::subType, 1, "Triangle" },
        { &OscParameters::subType, 2, "Sine" },
    };

    for (const auto& record : records)
        for (const auto& expected : cases)
            EXPECT_EQ (textOf (*(record.*expected.field), expected.real), expected.text)
                << (record.*expected.field)->getParameterID() << " at " << expected.real;
}

TEST_F (OscParametersTest, ModulationDestinationsArePerVoiceAndNamedForDisplay)
{
    create (1);

    for (auto* destination : destinationsOf (records[1]))
    {
        SCOPED_TRACE (destination->getParameterID());
        EXPECT_FALSE (destination->isGlobal);
        EXPECT_EQ (destination->displayName, destination->getName (100));
        // The right-hand side is itself a comparison: true for phase and false for the other nine.
        EXPECT_EQ (destination->forceActive, destination == records[1].phase);

        if (destination == records[1].morphVelocity)
            EXPECT_EQ (destination->idName, "morphVelocityOsc1") << "matched by its ID";
        else
            EXPECT_EQ (destination->idName, destination->getName (100));
    }
}

TEST_F (OscParametersTest, SubWaveStartsOnTheFirstFactoryTable)
{
    // Has to be set before create, which takes the table from this list. Oscillator 2 receives
    // entry 0, Square, and not entry 2, so oscIndex picks the slot in subOscFiles but not the
    // path.
    processor.synth.subOscDefaultPaths = { "/tables/Square.wav", "", "/tables/Sine.aif" };
    create (2);
    EXPECT_EQ (processor.synth.subOscFiles[2], "/tables/Square.wav");
    EXPECT_FALSE (records[2].subType->isAutomatable());

    // Without factory tables the oscillator is left without a sub table.
    processor.synth.subOscDefaultPaths.clear();
    processor.synth.setSubOscTable (0, "/tables/Old.wav");
    create (0);
    EXPECT_EQ (processor.synth.subOscFiles[0], "");
}
