/*
 * Creates three LFO parameter sets on one processor and checks host order, definitions, value
 * texts and which parameters are modulation destinations. hostOrderOf turns a record into the list
 * that the order and definition checks share. LFO 1 is compared with a literal table, then LFO 2
 * and 3 are compared with LFO 1 under swapped name parts, so the table is written out once.
 */
#include "core/parameters/sections/LfoParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SyncRateNames.h"
#include "support/NumberedSectionChecks.h"
#include "support/ParameterDefinitions.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::ExpectedParameter;
using pyx::test::ParameterList;

ParameterList hostOrderOf (const LfoParameters& l)
{
    return { l.type, l.delay, l.rate, l.syncRate, l.depth, l.phase, l.sym, l.loop, l.retrig, l.sync };
}

// LFO 1 in host order.
const ExpectedParameter lfoDefinitions[] = {
    { "typeLFO0", "LFO 1 Type", 0, 63, 0, "", true, 0.0f, "SINE" },
    { "delayLFO0", "LFO 1 Delay", 0, 10, 0, "sec", true, 0.5f, "1.00 sec" },
    { "rateLFO0", "LFO 1 Rate", 0.005f, 200, 2, "Hz", true, 0.5f, "5.00 Hz" },
    { "syncRateLFO0", "LFO 1 Rate (Synced)", 0, 38, 0, "", true, 19.0f / 38.0f, "1/4" },
    { "depthLFO0", "LFO 1 Depth", 0, 100, 0, "%", true, 1.0f, "100.00 %" },
    { "phaseLFO0", "LFO 1 Phase", 0, 100, 0, "\xc2\xb0", true, 1.0f, "180.00 \xc2\xb0" },
    { "symLFO0", "LFO 1 Sym", 0, 100, 0, "%", true, 0.5f, "50.00 %" },
    { "loopLFO0", "LFO 1 Loop", 0, 1, 1, "", true, 1.0f, "1" },
    { "retrigLFO0", "LFO 1 Retrig", 0, 1, 0, "", true, 0.0f, "0" },
    { "syncLFO0", "LFO 1 Sync", 0, 1, 0, "", true, 0.0f, "0" },
};

class LfoParametersTest : public ::testing::Test
{
protected:
    // Called by the tests themselves rather than from a SetUp: the registration test has to count
    // after each LFO, and a second creation would add the parameters twice.
    void createAll()
    {
        for (int i = 0; i < 3; ++i)
            processor.createLfoParameters (lfos[i], i);
    }

    PyxAudioProcessor processor;
    LfoParameters lfos[3];
};
} // namespace

TEST_F (LfoParametersTest, DefinesTenParametersPerLfoInHostOrder)
{
    const auto before = processor.getParameters().size();

    for (int i = 0; i < 3; ++i)
    {
        processor.createLfoParameters (lfos[i], i);
        // The count grows to before + 10, + 20 and + 30; checking inside the loop shows which LFO
        // broke it.
        EXPECT_EQ (processor.getParameters().size(), before + 10 * (i + 1)) << "after LFO " << i + 1;
        pyx::test::expectRegisteredTogether (processor, hostOrderOf (lfos[i]));
    }

    EXPECT_EQ (lfos[1].type->getParameterIndex(), lfos[0].type->getParameterIndex() + 10);
    EXPECT_EQ (lfos[2].type->getParameterIndex(), lfos[1].type->getParameterIndex() + 10);

    const auto first = hostOrderOf (lfos[0]);
    for (size_t i = 0; i < first.size(); ++i)
        pyx::test::expectDefinition (*first[i], lfoDefinitions[i]);

    // IDs count from 0 and names from 1, so for i = 1 the pairs are "LFO0" to "LFO1" and "LFO 1 "
    // to "LFO 2 ".
    for (int i : { 1, 2 })
        pyx::test::expectRenamedCopy (first, hostOrderOf (lfos[i]), "LFO0", "LFO" + juce::String (i),
                                      "LFO 1 ", "LFO " + juce::String (i + 1) + " ");

    EXPECT_EQ (lfos[2].type->getParameterID(), "typeLFO2");
    EXPECT_EQ (lfos[2].syncRate->getName (100), "LFO 3 Rate (Synced)");
}

TEST_F (LfoParametersTest, ValueTextsAtTheEdgesOfEachChoiceAndSkewedKnob)
{
    createAll();
    const auto& lfo = lfos[2];

    EXPECT_EQ (lfo.type->getNumSteps(), 64);
    EXPECT_EQ (lfo.syncRate->getNumSteps(), 39);
    for (auto* toggle : { lfo.loop, lfo.retrig, lfo.sync })
        EXPECT_EQ (toggle->getNumSteps(), 2);

    // The type rows sit at the borders: 5 is the last plain shape, 6 the first MONO one, 11 the
    // last, and from 12 on a number shows. Dividing by 63 turns a type into its normalised value.
    // The space in "12 " comes before an empty unit.
    const struct
    {
        PluginParameter* parameter;
        float normalised;
        const char* text;
    } cases[] = {
        { lfo.type, 5.0f / 63.0f, "S/H" },
        { lfo.type, 6.0f / 63.0f, "SINE MONO" },
        { lfo.type, 11.0f / 63.0f, "S/H MONO" },
        { lfo.type, 12.0f / 63.0f, "12 " }, // no shape: the plain number
        { lfo.type, 1.0f, "63 " },
        { lfo.syncRate, 0.0f, "16/1d" },
        { lfo.syncRate, 1.0f, "1/256t" },
        { lfo.rate, lfo.rate->getDefaultValue(), "2.00 Hz" },
        { lfo.rate, 1.0f, "200.00 Hz" },
        { lfo.delay, lfo.delay->getDefaultValue(), "0.00 sec" },
        { lfo.delay, 1.0f, "10.00 sec" },
        { lfo.phase, 0.0f, "0.00 \xc2\xb0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.parameter->getText (c.normalised, 0), c.text) << c.parameter->getParameterID() << " at " << c.normalised;

    // The skews put 1 sec and 5 Hz at the middle: log(0.5) / log(1 / 10) = 0.30103, and log(0.5) /
    // log(4.995 / 199.995) = 0.18785, measured from the minimum of 0.005 Hz.
    EXPECT_NEAR (lfo.delay->getSkew(), 0.30103f, 1.0e-5f);
    EXPECT_NEAR (lfo.rate->getSkew(), 0.18785f, 1.0e-5f);
    // Worked out, (1.995 / 199.995) ^ 0.18785 is about 0.4208.
    EXPECT_NEAR (lfo.rate->getDefaultValue(), 0.4208f, 1.0e-3f) << "2 Hz sits a little below the middle";
    EXPECT_EQ (lfo.rate->getValue(), lfo.rate->getDefaultValue());
    EXPECT_EQ (lfo.delay->getValue(), lfo.delay->getDefaultValue());
}

TEST_F (LfoParametersTest, EverySyncRateValueNamesTheSharedDivision)
{
    createAll();
    const auto& names = getSyncRateNames();

    for (const auto& lfo : lfos)
    {
        // One text per value; a shorter list would leave the top values without a name, as LFO
        // types from 12 up are.
        EXPECT_EQ (lfo.syncRate->valueTexts.size(), (size_t) numSyncRates);

        for (int value = 0; value < numSyncRates; ++value)
            EXPECT_EQ (lfo.syncRate->getText (lfo.syncRate->realToNormalised ((float) value), 0), names[(size_t) value])
                << lfo.syncRate->getParameterID() << " value " << value;
    }
}

TEST_F (LfoParametersTest, RateDepthPhaseAndDelayAreVoiceDestinations)
{
    createAll();

    for (const auto& lfo : lfos)
    {
        for (auto* destination : ParameterList { lfo.rate, lfo.depth, lfo.phase, lfo.delay })
            pyx::test::expectPerVoiceDestination (*destination);

        // Together with the four above this covers the LFO's ten parameters. sym is a percent knob
        // like depth and still belongs on this side.
        for (auto* other : ParameterList { lfo.type, lfo.syncRate, lfo.sym, lfo.loop, lfo.retrig, lfo.sync })
            pyx::test::expectNoDestination (*other);
    }
}
