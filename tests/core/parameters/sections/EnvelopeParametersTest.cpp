/*
 * Checks the parameter set that the processor creates for one envelope: order, IDs, names, ranges,
 * texts, skew and defaults. Each test passes an empty record to the fixture's create, which has
 * the processor fill it and returns the parameters newly registered with the host. The tests then
 * compare the record's fields with that list or with fixed tables. Modulation envelopes have eight
 * parameters, the others seven, because `amount` stays null for them.
 */
#include "core/parameters/sections/EnvelopeParameters.h"

#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "support/ParameterDefinitions.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::ExpectedParameter;

// The record's parameters in the order the host sees them: velocity before amount.
std::vector<PluginParameter*> inHostOrder (const EnvelopeParameters& e)
{
    std::vector<PluginParameter*> fields { e.style, e.attack, e.decay, e.release, e.sustain, e.curve, e.velocity };
    // Null unless the envelope was created as a modulation envelope, so it is listed only when
    // present.
    if (e.amount != nullptr)
        fields.push_back (e.amount);
    return fields;
}

// The same fields without style, typed as FloatParameterMod so that a test can reach idName,
// displayName and isGlobal.
std::vector<FloatParameterMod*> destinationsOf (const EnvelopeParameters& e)
{
    std::vector<FloatParameterMod*> fields { e.attack, e.decay, e.release, e.sustain, e.curve, e.velocity };
    if (e.amount != nullptr)
        fields.push_back (e.amount);
    return fields;
}

// Host order, for the label "Mod Env 3".
const ExpectedParameter modEnv3Definitions[] = {
    { "ModEnv3Style", "Mod Env 3 Style", 0, 7, 0, "", true, 0.0f, "PYX 1" },
    { "ModEnv3Attack", "Mod Env 3 Attack", 0, 60, 0.001f, "sec", true, 0.5f, "0.50 sec" },
    { "ModEnv3Decay", "Mod Env 3 Decay", 0, 60, 60, "sec", true, 1.0f, "60.00 sec" },
    { "ModEnv3Release", "Mod Env 3 Release", 0.02f, 60, 0.02f, "sec", true, 0.0f, "0.02 sec" },
    { "ModEnv3Sustain", "Mod Env 3 Sustain", 0, 100, 100, "", true, 0.5f, "-6.02dB" },
    { "ModEnv3Curve", "Mod Env 3 Curve", 0, 100, 0, "%", true, 1.0f, "100.00 %" },
    { "ModEnv3Velocity", "Mod Env 3 Velocity", -100, 100, 0, "%", true, 0.0f, "-100.00 %" },
    { "ModEnv3Amount", "Mod Env 3 Amount", -100, 100, 0, "%", true, 0.5f, "0.00 %" },
};

class EnvelopeParametersTest : public ::testing::Test
{
protected:
    // The parameters the call registered, in host order.
    std::vector<juce::AudioProcessorParameter*> create (EnvelopeParameters& record, const juce::String& label,
                                                        bool isModulationEnvelope)
    {
        // Taken before the call, so that parameters registered earlier, by the processor itself or
        // by a previous create, are left out of the result.
        const auto before = processor.getParameters().size();
        processor.createEnvelopeParameters (record, label, isModulationEnvelope);
        return pyx::test::parametersFrom (processor, before);
    }

    // A member of the fixture, so it outlives the records in the test bodies, which hold plain
    // pointers to its parameters.
    PyxAudioProcessor processor;
};
} // namespace

TEST_F (EnvelopeParametersTest, DefinesAModulationEnvelopeInHostOrder)
{
    EnvelopeParameters record;
    const auto registered = create (record, "Mod Env 3", true);
    const auto fields = inHostOrder (record);

    // Both size checks stop the test on failure, since the loop uses one index for the fields, the
    // registered list and the table.
    ASSERT_EQ (fields.size(), std::size (modEnv3Definitions));
    ASSERT_EQ (registered.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
    {
        ASSERT_NE (fields[i], nullptr);
        EXPECT_EQ (registered[i], fields[i]) << "host position " << i;
        // The last two columns of the table pair a normalised value with the text it shows. For
        // attack 0.5 reads 0.50 sec, as half a second sits mid-range; for sustain 0.5 reads
        // -6.02dB, which is 20 * log10 (0.5).
        pyx::test::expectDefinition (*fields[i], modEnv3Definitions[i]);
    }
}

TEST_F (EnvelopeParametersTest, EverySectionEnvelopeHasItsPrefixesCountAndModulationNames)
{
    struct Case
    {
        const char* label;
        bool isModulationEnvelope;
        const char* idPrefix;
        size_t count;
        const char* lastId;
    };
    // An ID prefix is the label without its blanks. The last ID shows where the host order ends:
    // at Velocity, or at Amount for a modulation envelope.
    const Case cases[] = {
        { "Amp Env", false, "AmpEnv", 7, "AmpEnvVelocity" },
        { "Filter Env", false, "FilterEnv", 7, "FilterEnvVelocity" },
        { "Mod Env 1", true, "ModEnv1", 8, "ModEnv1Amount" },
        { "Mod Env 2", true, "ModEnv2", 8, "ModEnv2Amount" },
        { "Mod Env 3", true, "ModEnv3", 8, "ModEnv3Amount" },
        { "Mod Env 4", true, "ModEnv4", 8, "ModEnv4Amount" },
    };

    size_t total = 0;
    // All six envelopes are registered with the same processor one after another, giving 2 * 7 + 4
    // * 8 = 46 parameters in total.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        EnvelopeParameters record;
        const auto registered = create (record, c.label, c.isModulationEnvelope);
        total += registered.size();

        // Has to stop the test on failure, because back() on an empty list is undefined.
        ASSERT_EQ (registered.size(), c.count);
        EXPECT_EQ (record.amount != nullptr, c.isModulationEnvelope);
        EXPECT_EQ (record.style->getParameterID(), juce::String (c.idPrefix) + "Style");
        EXPECT_EQ (record.style->getName (100), juce::String (c.label) + " Style");
        EXPECT_EQ (dynamic_cast<PluginParameter*> (registered.back())->getParameterID(), c.lastId);

        for (auto* destination : destinationsOf (record))
        {
            const auto name = destination->getName (100);
            SCOPED_TRACE (name);
            EXPECT_TRUE (destination->getParameterID().startsWith (c.idPrefix));
            EXPECT_EQ (destination->idName, name);
            EXPECT_EQ (destination->displayName, name);
            EXPECT_FALSE (destination->isGlobal) << "per-voice destination";
        }
    }
    EXPECT_EQ (total, 46u);
}

TEST_F (EnvelopeParametersTest, StyleNamesTheFirstFourOfItsEightValues)
{
    EnvelopeParameters record;
    create (record, "Mod Env 1", true);
    const auto& style = *record.style;

    EXPECT_EQ (style.getNumSteps(), 8);
    // Four values have names. The others show their number followed by a blank, where a unit would
    // stand.
    const char* const texts[] = { "PYX 1", "PYX 2", "ANALOG", "PYX 1  ANALOG", "4 ", "5 ", "6 ", "7 " };
    for (int value = 0; value < 8; ++value)
        EXPECT_EQ (style.getText (style.realToNormalised ((float) value), 0), texts[value]) << "value " << value;
}

TEST_F (EnvelopeParametersTest, TimesPutHalfASecondAtTheMiddleAndKeepTheirDefaults)
{
    EnvelopeParameters record;
    create (record, "Amp Env", false);

    struct Case
    {
        FloatParameterMod* time;
        float skew;
        float defaultReal;
    };
    // The skew is log (0.5) / log ((0.5 - min) / (max - min)). For 0 to 60 this is log (0.5) / log
    // (0.5 / 60) = 0.14478. Release starts at 0.02, so it gets log (0.5) / log (0.48 / 59.98) =
    // 0.14357.
    const Case cases[] = {
        { record.attack, 0.14478f, 0.001f },
        { record.decay, 0.14478f, 60.0f },
        { record.release, 0.14357f, 0.02f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.time->getParameterID());
        EXPECT_NEAR (c.time->getSkew(), c.skew, 1.0e-5f);
        EXPECT_NEAR (c.time->normalisedToReal (0.5f), 0.5f, 1.0e-4f);
        // Read through the current value, so this covers two things: the skew has not moved the
        // default, and the parameter starts there.
        EXPECT_NEAR (c.time->normalisedToReal (c.time->getValue()), c.defaultReal, 1.0e-5f);
    }
}

TEST_F (EnvelopeParametersTest, SustainShowsItsLevelInDecibels)
{
    EnvelopeParameters record;
    create (record, "Filter Env", false);

    EXPECT_EQ (record.sustain->getName (100), "Filter Env Sustain");
    // The default of 100 is full level, a factor of 1 and so 0 dB. The logarithm of 0 has no
    // finite value, so the bottom of the range shows a floor of -50 dB instead.
    EXPECT_EQ (record.sustain->getText (record.sustain->getValue(), 0), "0.00dB");
    EXPECT_EQ (record.sustain->getText (0.0f, 0), "-50.00dB");
}
