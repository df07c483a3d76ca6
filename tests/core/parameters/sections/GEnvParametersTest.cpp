/*
 * Creates G-Env parameter sets on a real PyxAudioProcessor and compares what comes out with
 * literal expectations. The fixture's create notes the parameter count before the call, so it
 * returns just the parameters that call added, and the tests match these with the raw pointers
 * stored in the record. fieldsOf fixes the order that ties host position, record field and
 * expected definition together by index.
 */
#include "core/parameters/sections/GEnvParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SyncRateNames.h"
#include "support/ParameterDefinitions.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::ExpectedParameter;

// Position i here must match entry i of gEnv0Definitions and the i-th registered parameter; moving
// a field in one place only makes the checks compare different parameters.
std::vector<PluginParameter*> fieldsOf (const GEnvParameters& g)
{
    return { g.amount, g.rate, g.syncRate, g.phase, g.loop, g.retrig, g.sync };
}

// Host order, for index 0.
const ExpectedParameter gEnv0Definitions[] = {
    { "GEnv0Amount", "G-Env 1 Depth", 0, 100, 100, "%", true, 1.0f, "100.00 %" },
    { "GEnv0Rate", "G-Env 1 Rate", 0, 200, 1, "Hz", true, 0.5f, "5.00 Hz" },
    { "GEnv0syncRate", "G-Env 1 Rate (Synced)", 0, 38, 0, "", true, 0.0f, "16/1d" },
    { "GEnv0Phase", "G-Env 1 Phase", 0, 100, 1, "\xc2\xb0", true, 0.01f, "1.80 \xc2\xb0" },
    { "GEnv0Loop", "G-Env 1 Loop", 0, 1, 0, "", true, 0.0f, "0" },
    { "GEnv0Retrig", "G-Env 1 Retrig", 0, 1, 0, "", true, 1.0f, "1" },
    { "GEnv0Sync", "G-Env 1 Sync", 0, 1, 0, "", true, 0.0f, "0" },
};

class GEnvParametersTest : public ::testing::Test
{
protected:
    // The parameters the call registered, in host order.
    std::vector<juce::AudioProcessorParameter*> create (GEnvParameters& record, int index)
    {
        // New parameters go to the end of the host list, so the old count is the index of the
        // first new one.
        const auto before = processor.getParameters().size();
        processor.createGEnvParameters (record, index);
        return pyx::test::parametersFrom (processor, before);
    }

    PyxAudioProcessor processor;
};
} // namespace

TEST_F (GEnvParametersTest, DefinesTheFirstEnvelopeInSlotOrder)
{
    GEnvParameters record;
    const auto registered = create (record, 0);
    const auto fields = fieldsOf (record);

    // Stops the test on a wrong count, because the loop below indexes registered and the table by
    // field position.
    ASSERT_EQ (registered.size(), std::size (gEnv0Definitions));
    for (size_t i = 0; i < fields.size(); ++i)
    {
        ASSERT_NE (fields[i], nullptr);
        EXPECT_EQ (registered[i], fields[i]) << "host position " << i;
        pyx::test::expectDefinition (*fields[i], gEnv0Definitions[i]);
    }

    // The stored range is 0 to 100 but the text is in degrees, at 1.8 per unit: 1.0 gives 180, and
    // the table's 0.01 gives 1.80.
    EXPECT_EQ (record.phase->getText (1.0f, 0), "180.00 \xc2\xb0");
    EXPECT_FLOAT_EQ (record.rate->normalisedToReal (0.0f), 0.0f);
    // This skew puts 5 Hz at the middle of the knob: log(0.5) / log(5 / 200) = 0.18790.
    EXPECT_NEAR (record.rate->getSkew(), 0.18790f, 1.0e-5f);
    EXPECT_EQ (record.syncRate->getNumSteps(), 39);
    for (auto* toggle : { record.loop, record.retrig, record.sync })
        EXPECT_EQ (toggle->getNumSteps(), 2);
}

TEST_F (GEnvParametersTest, IdsCountFromZeroWhileNamesCountFromOne)
{
    struct Case
    {
        int index;
        const char* firstId;
        const char* firstName;
        const char* lastId;
        const char* lastName;
        // Differs from firstName in one word, Amount for Depth, so a change to the visible name
        // must leave this string alone.
        const char* amountIdName;
    };
    const Case cases[] = {
        { 0, "GEnv0Amount", "G-Env 1 Depth", "GEnv0Sync", "G-Env 1 Sync", "G-Env 1 Amount" },
        { 1, "GEnv1Amount", "G-Env 2 Depth", "GEnv1Sync", "G-Env 2 Sync", "G-Env 2 Amount" },
        { 2, "GEnv2Amount", "G-Env 3 Depth", "GEnv2Sync", "G-Env 3 Sync", "G-Env 3 Amount" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        GEnvParameters record;
        const auto registered = create (record, c.index);

        ASSERT_EQ (registered.size(), 7u);
        EXPECT_EQ (record.amount->getParameterID(), c.firstId);
        EXPECT_EQ (record.amount->getName (100), c.firstName);
        EXPECT_EQ (record.sync->getParameterID(), c.lastId);
        EXPECT_EQ (record.sync->getName (100), c.lastName);
        EXPECT_EQ (registered.back(), record.sync);

        EXPECT_EQ (record.amount->idName, c.amountIdName) << "known to the matrices by its ID word";
        EXPECT_EQ (record.amount->displayName, c.firstName);
        for (auto* destination : std::initializer_list<FloatParameterMod*> { record.rate, record.phase })
        {
            EXPECT_EQ (destination->idName, destination->getName (100));
            EXPECT_EQ (destination->displayName, destination->getName (100));
        }
        for (auto* destination : std::initializer_list<FloatParameterMod*> { record.amount, record.rate, record.phase })
            EXPECT_FALSE (destination->isGlobal) << destination->getParameterID() << " is per voice";
    }
}

TEST_F (GEnvParametersTest, SyncRateShowsTheSharedDivisionNames)
{
    GEnvParameters first, second;
    create (first, 0);
    // The second set comes from another processor and another index, so the loop shows that the
    // division names depend on neither.
    PyxAudioProcessor otherInstance;
    otherInstance.createGEnvParameters (second, 2);

    const auto& names = getSyncRateNames();
    for (auto* syncRate : { first.syncRate, second.syncRate })
        for (int value = 0; value < numSyncRates; ++value)
            EXPECT_EQ (syncRate->getText (syncRate->realToNormalised ((float) value), 0), names[(size_t) value])
                << syncRate->getParameterID() << " value " << value;

    // The loop above takes its expected texts from getSyncRateNames, so a changed list would still
    // pass there; these literals pin three of its entries.
    const auto textOf = [&] (int value) { return first.syncRate->getText (first.syncRate->realToNormalised ((float) value), 0); };
    EXPECT_EQ (textOf (13), "1/1");
    EXPECT_EQ (textOf (19), "1/4");
    EXPECT_EQ (textOf (38), "1/256t");
}
