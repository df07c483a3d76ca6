/*
 * Checks the 24 parameters of one mixer channel: their definitions, the two steps in which they
 * reach the host, and the names the modulation side knows them by. fieldsOf gives each parameter a
 * fixed index, which the definition table and both pass lists refer to. Ownership steers each
 * test: a channel created for the host must also go through registerLateMixerParameters, while an
 * unregistered one belongs to the test and is freed with deleteMixerChannelParameters.
 */
#include "core/parameters/sections/MixerChannelParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "support/ParameterDefinitions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using pyx::test::ExpectedParameter;

// The index of a field here is its index in channelDefinitions, firstPass and latePass. A 25th
// entry would not compile, but a forgotten one leaves a null at the end, which the null checks in
// the tests catch.
std::array<PluginParameter*, 24> fieldsOf (const MixerChannelParameters& c)
{
    return { c.solo, c.mute, c.pan, c.MSpan, c.oscGain, c.MSGain, c.oscGainEnv, c.filter,
             c.filterBypass, c.vco, c.octave, c.semi, c.fine, c.MSoctave, c.MSsemi, c.MSfine,
             c.velocity, c.keyTrack, c.pitchCoarse, c.pitchFine, c.retrig, c.onShot, c.noteOff,
             c.MSwidth };
}

// In field order, for the prefix "Osc 1 " and the suffix "Osc0".
const ExpectedParameter channelDefinitions[] = {
    { "soloOsc0", "Osc 1 Solo", 0, 1, 0, "", true, 1.0f, "1" },
    { "muteOsc0", "Osc 1 Mute", 0, 1, 0, "", true, 0.0f, "0" },
    { "panOsc0", "Osc 1 Pan", 0, 100, 50, "", true, 0.75f, "25.00 R" },
    { "MSpanOsc0", "Osc 1 MS Pan", 0, 100, 50, "", false, 0.25f, "-25.00 L" },
    { "oscGainOsc0", "Osc 1 Volume", -61, 0, -10, "dB", true, 0.0f, "-inf" },
    { "MSGainOsc0", "Osc 1 MS Volume", -61, 0, 0, "dB", false, 1.0f, "0.00 dB" },
    { "oscGainEnvOsc0", "Osc 1 Gain (Env)", 0, 1, 0, "", false, 1.0f, "1.00 " },
    { "filterOsc0", "Osc 1 Filter", 0, 100, 50, "%", true, 0.5f, "50.00 %" },
    { "filterBypassOsc0", "Osc 1 Filter Bypass", 0, 1, 0, "", true, 0.0f, "0" },
    { "vcoOsc0", "Osc 1 Vco", 0, 100, 0, "", true, 1.0f, "100 " },
    { "octaveOsc0", "Osc 1 Octave", -3, 3, 0, "", true, 0.0f, "-3 " },
    { "semiOsc0", "Osc 1 Semi", -7, 7, 0, "", true, 1.0f, "7 " },
    { "fineOsc0", "Osc 1 Fine", -99, 99, 0, "", true, 0.0f, "-99 " },
    { "MSoctaveOsc0", "Osc 1 MS Octave", -3, 3, 0, "", true, 1.0f, "3 " },
    { "MSsemiOsc0", "Osc 1 MS Semi", -7, 7, 0, "", true, 0.0f, "-7 " },
    { "MSfineOsc0", "Osc 1 MS Fine", -99, 99, 0, "", true, 1.0f, "99 " },
    { "velocityOsc0", "Osc 1 Velocity", -100, 100, 0, "%", true, 0.0f, "-100.00 %" },
    { "keyTrackOsc0", "Osc 1 Key Track", 0, 100, 100, "%", true, 1.0f, "100.00 %" },
    { "pitchCoarseOsc0", "Osc 1 Pitch Coarse", -100, 100, 0, "%", false, 0.5f, "0.00 %" },
    { "pitchFineOsc0", "Osc 1 Pitch Fine", -1, 1, 0, "%", false, 1.0f, "1.00 %" },
    { "retrigOsc0", "Osc 1 Retrig", 0, 1, 1, "", true, 1.0f, "1" },
    { "onShotOsc0", "Osc 1 One Shot", 0, 1, 0, "", true, 0.0f, "0" },
    { "noteOffOsc0", "Osc 1 Note Off", 0, 1, 0, "", true, 0.0f, "0" },
    { "MSwidthOsc0", "Osc 1 MS Width", -100, 100, 100, "%", false, 0.0f, "-100.00 %" },
};

// Field indices of the two host passes, in host order.
constexpr int firstPass[] = { 0, 1, 2, 4, 6, 7, 8, 10, 11, 12, 16, 17, 18, 19, 20 };
// Together with firstPass this uses each index from 0 to 23 once. vco (9) comes ahead of MSpan
// (3), so the list must not be sorted into field order.
constexpr int latePass[] = { 9, 3, 5, 13, 14, 15, 21, 22, 23 };

class MixerChannelParametersTest : public ::testing::Test
{
protected:
    // With registerWithHost true, fifteen parameters go to the processor at once and nine wait for
    // the late pass. With false the processor receives none of the 24.
    void create (const juce::String& namePrefix, const juce::String& idSuffix,
                 const juce::String& displayPrefix, const juce::String& modulationPrefix, bool registerWithHost)
    {
        processor.createMixerChannelParameters (channel, namePrefix, idSuffix, displayPrefix, modulationPrefix,
                                                registerWithHost);
    }

    std::vector<juce::AudioProcessorParameter*> registeredSinceStart() const
    {
        return pyx::test::parametersFrom (processor, before);
    }

    PyxAudioProcessor processor;
    // Must stay below processor: members are initialised in the order they are declared, and this
    // one reads the processor's list.
    const int before = processor.getParameters().size();
    MixerChannelParameters channel;
};
} // namespace

TEST_F (MixerChannelParametersTest, DefinesEveryParameterInFieldOrder)
{
    create ("Osc 1 ", "Osc0", "Osc 1 ", "Osc 1 ", true);
    registerLateMixerParameters (processor, channel);

    const auto fields = fieldsOf (channel);
    for (size_t i = 0; i < fields.size(); ++i)
    {
        ASSERT_NE (fields[i], nullptr);
        pyx::test::expectDefinition (*fields[i], channelDefinitions[i]);
    }

    // The array holds base pointers, so the cast tests the run-time class; any other class gives
    // null and fails. In the table, 0.75 of the pan range is 75, which lies 25 above the centre of
    // 50 and reads "25.00 R".
    EXPECT_EQ (dynamic_cast<PanParameterMod*> (fields[2]), channel.pan);
    EXPECT_EQ (dynamic_cast<PanParameterMod*> (fields[3]), channel.MSpan);
}

TEST_F (MixerChannelParametersTest, RegistersFifteenAtOnceAndNineInTheLatePass)
{
    create ("Osc 1 ", "Osc0", "Osc 1 ", "Osc 1 ", true);
    const auto fields = fieldsOf (channel);

    auto registered = registeredSinceStart();
    ASSERT_EQ (registered.size(), std::size (firstPass));
    for (size_t k = 0; k < registered.size(); ++k)
        EXPECT_EQ (registered[k], fields[(size_t) firstPass[k]]) << "first-pass position " << k;

    registerLateMixerParameters (processor, channel);

    // Fetched again because the earlier vector is a snapshot. The late parameters follow the
    // fifteen, so late position k is at index 15 + k.
    registered = registeredSinceStart();
    ASSERT_EQ (registered.size(), std::size (firstPass) + std::size (latePass));
    for (size_t k = 0; k < std::size (latePass); ++k)
        EXPECT_EQ (registered[std::size (firstPass) + k], fields[(size_t) latePass[k]]) << "late position " << k;
}

TEST_F (MixerChannelParametersTest, AnUnregisteredChannelStillHoldsAllItsParameters)
{
    create ("Sampler 1005 ", "SamplerOsc1001", "Sampler 1005 ", "Sampler 1002 ", false);

    EXPECT_TRUE (registeredSinceStart().empty());
    for (auto* parameter : fieldsOf (channel))
        ASSERT_NE (parameter, nullptr);
    EXPECT_EQ (channel.retrig->getParameterID(), "retrigSamplerOsc1001");

    // Nothing was registered, so no processor will free these. The call also resets the fields to
    // null, which leaves no old pointers in the record.
    deleteMixerChannelParameters (channel);
    for (auto* parameter : fieldsOf (channel))
        EXPECT_EQ (parameter, nullptr);
}

TEST_F (MixerChannelParametersTest, ModulationNamesComeFromTheirOwnPrefixes)
{
    // Distinct prefixes show which string each name is built from.
    create ("P ", "X", "D ", "N ", false);

    // The source of a name varies by parameter. For pan, idName takes "N " and displayName "D ";
    // for velocity, keyTrack and MSwidth, idName is a word with the suffix "X" and displayName
    // takes "P ".
    struct Destination
    {
        FloatParameterMod* parameter;
        const char* idName;
        const char* displayName;
        // Set for pitchCoarse alone among the destinations below.
        bool forceActive;
    };
    const Destination destinations[] = {
        { channel.pan, "N Pan", "D Pan", false },
        { channel.MSpan, "N MSPan", "D MSPan", false },
        { channel.oscGain, "N Gain", "D Volume", false },
        { channel.MSGain, "N MSGain", "D MSVolume", false },
        { channel.oscGainEnv, "N Gain (Env)", "D Gain (Env)", false },
        { channel.filter, "N Filter", "D Filter", false },
        { channel.velocity, "velocityX", "P Velocity", false },
        { channel.keyTrack, "keyTrackX", "P Key Track", false },
        { channel.pitchCoarse, "N Pitch Coarse", "D Pitch Coarse", true },
        { channel.pitchFine, "N Pitch Fine", "D Pitch Fine", false },
        { channel.MSwidth, "MSWidthX", "P MSWidth", false },
    };

    for (const auto& expected : destinations)
    {
        SCOPED_TRACE (expected.idName);
        EXPECT_EQ (expected.parameter->idName, expected.idName);
        EXPECT_EQ (expected.parameter->displayName, expected.displayName);
        EXPECT_FALSE (expected.parameter->isGlobal) << "every channel destination is per voice";
        EXPECT_EQ (expected.parameter->forceActive, expected.forceActive);
    }

    // The ID has a small w where the idName in the table, "MSWidthX", has a capital. The
    // comparison is case-sensitive, so the test pins both spellings.
    EXPECT_EQ (channel.MSwidth->getParameterID(), "MSwidthX");
    deleteMixerChannelParameters (channel);
}

TEST_F (MixerChannelParametersTest, LevelsPutMinusTenDecibelsAtTheMiddle)
{
    create ("Osc 1 ", "Osc0", "Osc 1 ", "Osc 1 ", false);

    for (auto* level : { channel.oscGain, channel.MSGain })
    {
        // -10 dB lies 51 dB above the bottom of a 61 dB range, which gives a skew of about 3.87.
        // Going back, -61 + 61 * 0.5 ^ (1 / 3.87) is -10, as the next check expects.
        EXPECT_NEAR (level->getSkew(), std::log (0.5) / std::log (51.0 / 61.0), 1.0e-4);
        EXPECT_NEAR (level->normalisedToReal (0.5f), -10.0f, 1.0e-3f);
        EXPECT_EQ (level->getText (level->realToNormalised (-60.7f), 0), "-inf") << "rounds to the bottom";
        // One decibel above the bottom still shows a number, so "-inf" must not spread this far
        // up.
        EXPECT_EQ (level->getText (level->realToNormalised (-60.0f), 0), "-60.00 dB");
    }

    // The ranges are the same but the defaults are not: -10 dB is the middle of the knob and 0 dB
    // its top.
    EXPECT_FLOAT_EQ (channel.oscGain->getDefaultValue(), 0.5f);
    EXPECT_FLOAT_EQ (channel.MSGain->getDefaultValue(), 1.0f);
    deleteMixerChannelParameters (channel);
}
