/*
 * Checks the seven parameters that the processor creates for each of its two filters, and how
 * outside data shapes them. The names of the filter types come from processor.filterTypeNames, and
 * the centre of the cutoff knob from the global setting "filterKnobCenter". Both have to be in
 * place before createFilterParameters runs: the fixture's constructor supplies the names, and a
 * ScopedSetting holds the centre while a test creates its filters.
 */
#include "core/parameters/sections/FilterParameters.h"

#include "core/parameters/FloatParameterMod.h"
#include "core/plugin/GlobalSettings.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "engine/filters/FilterModelNames.h"
#include "support/NumberedSectionChecks.h"
#include "support/ParameterDefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using pyx::test::ExpectedParameter;
using pyx::test::ParameterList;

// Lists the fields in the order in which they are registered. prePostGain is left out, as
// createFilterParameters does not set it.
ParameterList hostOrderOf (const FilterParameters& f)
{
    return { f.type, f.freq, f.res, f.drive, f.env, f.velocity, f.keyTrack };
}

// Filter 1 in host order, with the cutoff centre at its default of 500 Hz.
const ExpectedParameter filterDefinitions[] = {
    { "typeFilter0", "Filter 1 Type", 0, 63, 0, "", true, 0.0f, "none" },
    { "freqFilter0", "Filter 1 Freq", 20, 20000, 500, "Hz", true, 0.5f, "500.00 Hz" },
    { "resFilter0", "Filter 1 Res", 0.25f, 40, 0.25f, "", true, 1.0f, "40.00 " },
    { "driveFilter0", "Filter 1 Drive", 0, 100, 0, "%", true, 1.0f, "100.00 %" },
    { "envFilter0", "Filter 1 Env", -100, 100, 0, "%", true, 0.0f, "-100.00 %" },
    { "VelocityFilter0", "Filter 1 Velocity", -100, 100, 0, "%", true, 0.5f, "0.00 %" },
    { "KeyTrackFilter0", "Filter 1 Key Track", -100, 100, 0, "%", true, 1.0f, "100.00 %" },
};

// Sets one global setting for the life of the object.
class ScopedSetting
{
public:
    // Without a value the key is removed, so a test can ask for the built-in default whatever was
    // stored before.
    ScopedSetting (juce::PropertiesFile& s, const juce::String& k, std::optional<juce::String> value)
        : settings (s), key (k)
    {
        if (value)
            settings.setValue (key, *value);
        else
            settings.removeValue (key);
    }

    // Removes the key and does not bring back an earlier value, so objects for the same key should
    // not be nested.
    ~ScopedSetting() { settings.removeValue (key); }

private:
    juce::PropertiesFile& settings;
    juce::String key;
};

class FilterParametersTest : public ::testing::Test
{
protected:
    FilterParametersTest()
    {
        // Done in the constructor so that the names exist before a test creates a filter.
        // Inserting "none" at the front moves each model up by one: the first in the bank becomes
        // value 1.
        processor.filterTypeNames = filterModelDisplayNames();
        processor.filterTypeNames.insert (0, "none");
    }

    juce::PropertiesFile& settings() { return processor.getGlobalSettings().properties; }

    PyxAudioProcessor processor;
    FilterParameters first, second;
};
} // namespace

TEST_F (FilterParametersTest, DefinesSevenParametersPerFilterInHostOrder)
{
    // The expected cutoff default of 500 Hz holds only while no centre is stored, so the key has
    // to be absent when the filters are created.
    const ScopedSetting noCentre (settings(), "filterKnobCenter", std::nullopt);
    const auto before = processor.getParameters().size();

    processor.createFilterParameters (first, 0);
    EXPECT_EQ (processor.getParameters().size(), before + 7);
    processor.createFilterParameters (second, 1);
    EXPECT_EQ (processor.getParameters().size(), before + 14);

    const auto firstFilter = hostOrderOf (first);
    const auto all = pyx::test::parametersFrom (processor, before);
    // Stops the test on failure, since the loop reads up to index 13.
    ASSERT_EQ (all.size(), 14u);

    for (size_t i = 0; i < firstFilter.size(); ++i)
    {
        EXPECT_EQ (all[i], firstFilter[i]);
        // The second filter follows the first as a block, so its parameter i is found seven places
        // further on.
        EXPECT_EQ (all[i + 7], hostOrderOf (second)[i]);
        pyx::test::expectDefinition (*firstFilter[i], filterDefinitions[i]);
    }

    // IDs count filters from 0 and names from 1, so the second filter is "Filter1" in an ID but
    // "Filter 2" in a name. Key track is also checked against literal strings below.
    pyx::test::expectRenamedCopy (firstFilter, hostOrderOf (second), "Filter0", "Filter1", "Filter 1 ", "Filter 2 ");
    EXPECT_EQ (second.keyTrack->getParameterID(), "KeyTrackFilter1");
    EXPECT_EQ (second.keyTrack->getName (100), "Filter 2 Key Track");

    EXPECT_EQ (first.prePostGain, nullptr) << "created later, with the processor-level parameters";
    EXPECT_EQ (second.prePostGain, nullptr);
}

TEST_F (FilterParametersTest, TheContinuousControlsAreVoiceDestinationsButVelocityAndKeyTrackAreNot)
{
    processor.createFilterParameters (first, 0);

    // Type belongs to neither group here: it is not checked as a destination, nor as lacking one.
    for (auto* destination : { first.freq, first.res, first.drive, first.env })
        pyx::test::expectPerVoiceDestination (*destination);

    pyx::test::expectNoDestination (*first.velocity);
    pyx::test::expectNoDestination (*first.keyTrack);
}

TEST_F (FilterParametersTest, TypeValuesAreNamedFromTheFilterBankUpToFortySix)
{
    processor.createFilterParameters (first, 0);
    auto& type = *first.type;

    EXPECT_EQ (type.getNumSteps(), 64);
    // "none" plus the 46 models of the bank, for the values 0 to 46.
    EXPECT_EQ (type.valueTexts.size(), 47u);

    const struct
    {
        int value;
        const char* text;
    } cases[] = {
        { 0, "none" },
        { 1, "Roly" },
        { 5, "Corgy" },
        { 20, "Phase 1" },
        { 21, "Phase 2" },
        { 45, "Allpass 20 Poles" },
        { 46, "Allpass 40 Poles" },
        { 47, "47 " }, // beyond the bank: the plain number
        { 63, "63 " },
    };

    // The 64 values leave 63 intervals, so a value's normalised position is value / 63.
    for (const auto& c : cases)
        EXPECT_EQ (type.getText ((float) c.value / 63.0f, 0), c.text) << "value " << c.value;
}

TEST_F (FilterParametersTest, TheCutoffKnobIsCentredOnTheSettingClampedToTheRangeOrOnTheDefault)
{
    const struct
    {
        std::optional<juce::String> stored;
        float centre;            // the default, in Hz
        float normalisedDefault; // where the default sits on the knob
        // For a centre inside the range this is log (0.5) / log ((centre - 20) / 19980): 500 Hz
        // gives 0.18590 and 1000 Hz gives 0.22990. At the ends the formula fails, as the inner
        // logarithm is infinite at 20 Hz and 0 at 20000 Hz, so the expected skew there is 1, a
        // straight line.
        float skew;
    } cases[] = {
        { std::nullopt, 500.0f, 0.5f, 0.18590f },
        { "1000", 1000.0f, 0.5f, 0.22990f },
        { "5", 20.0f, 0.0f, 1.0f },         // clamped to the bottom: no curve through the middle, linear
        { "50000", 20000.0f, 1.0f, 1.0f },  // clamped to the top: likewise
        { "nan", 500.0f, 0.5f, 0.18590f },  // no number: the default centre
        { "inf", 500.0f, 0.5f, 0.18590f },
        { "-inf", 500.0f, 0.5f, 0.18590f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.value_or ("absent"));
        // Must exist before the filters are created below. It is destroyed at the end of each
        // pass, so no case sees the setting of another.
        const ScopedSetting centre (settings(), "filterKnobCenter", c.stored);

        // Both filters are created under the same setting, since the centre applies to each of
        // them and not just to the first.
        for (auto* record : { &first, &second })
        {
            *record = {};
            // The record was emptied just before, so its pointers can only come from this call.
            // Parameters from earlier cases stay registered with the processor.
            processor.createFilterParameters (*record, record == &first ? 0 : 1);
            auto& freq = *record->freq;

            // The setting moves the default as well as the curve: a stored 1000 makes the cutoff
            // start at 1000 Hz, in the middle of the knob.
            EXPECT_NEAR (freq.normalisedToReal (freq.getDefaultValue()), c.centre, c.centre * 1.0e-5f);
            EXPECT_NEAR (freq.getDefaultValue(), c.normalisedDefault, 1.0e-6f);
            EXPECT_EQ (freq.getValue(), freq.getDefaultValue());
            EXPECT_NEAR (freq.getSkew(), c.skew, 1.0e-5f);

            // The mapping stays defined across the whole knob.
            for (auto x : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
            {
                const auto hz = freq.normalisedToReal (x);
                EXPECT_TRUE (std::isfinite (hz)) << "at " << x;
                // Both limits leave a little room for float rounding in the skewed mapping: 0.001
                // Hz at the bottom and about 0.02 Hz at the top.
                EXPECT_GE (hz, 20.0f - 1.0e-3f);
                EXPECT_LE (hz, 20000.0f * (1.0f + 1.0e-6f));
            }
        }
    }
}
