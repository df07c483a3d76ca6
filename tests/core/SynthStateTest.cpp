#include "core/PyxAudioProcessor.h"
#include "support/PluginInstance.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::makeProcessor;
using pyx::test::stateOf;

std::unique_ptr<juce::XmlElement> xmlOf (PyxAudioProcessor& processor)
{
    const auto blob = stateOf (processor);
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

void setReal (PluginParameter& parameter, float real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (real));
}
} // namespace

TEST (SynthState, EnvelopesMacroNamesAndMatrixTreesSurviveASaveAndRestore)
{
    pyx::test::makeSkin ("Wide");
    auto source = makeProcessor();
    source->graphicalEnvelopes[1]->addNode (0, true, 0.25f, 0.9f, 0.3f);
    source->macroManager.setCustomMacroName (3, "Grit");
    source->synth.modMatrixTree->setConnection (2, "LFO 1", "Osc 1 Morph", 0.5f);
    source->presetLayoutName = "Wide";

    const auto xml = xmlOf (*source);
    const auto* written = xml->getChildByName ("ModMatrix")->getChildElement (2);
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getStringAttribute ("source"), "LFO 1");
    EXPECT_EQ (written->getStringAttribute ("dest"), "Osc 1 Morph");

    auto restored = makeProcessor();
    const auto blob = stateOf (*source);
    restored->setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (restored->graphicalEnvelopes[1]->getNumNodes(), 3);
    EXPECT_FLOAT_EQ (restored->graphicalEnvelopes[1]->getValueAt (0.25f), 0.9f);
    EXPECT_EQ (restored->graphicalEnvelopes[0]->getNumNodes(), 2) << "the others keep the flat curve";
    EXPECT_EQ (restored->macroManager.getCustomMacroName (3), "Grit");
    EXPECT_EQ (restored->presetLayoutName, "Wide");

    const auto slot = restored->synth.modMatrixTree->tree.getChild (2);
    EXPECT_EQ (slot.getProperty ("source").toString(), "LFO 1");
    EXPECT_EQ (slot.getProperty ("dest").toString(), "Osc 1 Morph");
}

TEST (SynthState, WritesItsKeysWhereReadersLookForThem)
{
    auto processor = makeProcessor();
    const auto xml = xmlOf (*processor);
    ASSERT_NE (xml, nullptr);

    const auto* parameters = xml->getChildByName ("pluginParameters");
    ASSERT_NE (parameters, nullptr);
    EXPECT_TRUE (xml->hasAttribute ("layout"));
    EXPECT_TRUE (parameters->hasAttribute ("customMacroName1"));
    EXPECT_TRUE (parameters->hasAttribute ("cpu"));

    for (const auto* tag : { "GEnv0", "GEnv1", "GEnv2", "MacroMatrix", "ModMatrix" })
        EXPECT_NE (xml->getChildByName (tag), nullptr) << tag;
}

TEST (SynthState, CpuEstimateCountsVoicesFiltersDriveAndTheEqualiser)
{
    struct Case
    {
        std::array<int, 3> voices;
        std::array<int, 2> filterTypes;
        std::array<float, 2> drives;
        bool eq;
        int expected;
    };

    const Case cases[] = {
        { { 1, 1, 1 }, { 3, 5 }, { 0, 0 }, false, 35 },
        { { 1, 1, 1 }, { 0, 0 }, { 0, 0 }, false, 15 },
        { { 1, 0, 0 }, { 1, 0 }, { 50, 50 }, true, 5 + 10 + 10 + 3 },
        { { 9, 9, 9 }, { 1, 1 }, { 100, 100 }, true, 100 },
    };

    auto processor = makeProcessor();

    for (const auto& c : cases)
    {
        for (size_t i = 0; i < 3; ++i)
            setReal (*processor->mainOscParameters[i].numVoices, (float) c.voices[i]);

        for (size_t i = 0; i < 2; ++i)
        {
            setReal (*processor->filterParameters[i].type, (float) c.filterTypes[i]);
            setReal (*processor->filterParameters[i].drive, c.drives[i]);
        }

        processor->EqActive->setValueNotifyingHost (c.eq ? 1.0f : 0.0f);
        EXPECT_EQ (xmlOf (*processor)->getChildByName ("pluginParameters")->getIntAttribute ("cpu", -1), c.expected);
    }
}

TEST (SynthState, OldFmSwitchesMapOntoTheFmSourceAndAmount)
{
    auto processor = makeProcessor();
    auto xml = xmlOf (*processor);
    auto* parameters = xml->getChildByName ("pluginParameters");
    parameters->setAttribute ("FM12", "true");
    parameters->setAttribute ("FMOsc1", 40);
    parameters->setAttribute ("FM13", "1");
    parameters->setAttribute ("FMOsc2", 25);
    xml->setAttribute ("FM23", "yes");
    for (const auto* id : { "FMsourceOsc0", "FMamountOsc0", "FMsourceOsc1", "FMamountOsc1" })
        parameters->removeAttribute (id); // an older sound has no values of its own for them
    processor->readState (*xml);

    const auto real = [] (const PluginParameter* p) { return p->normalisedToReal (p->getValue()); };
    EXPECT_NEAR (real (processor->mainOscParameters[0].FMamount), 40.0f, 0.01f);
    EXPECT_NEAR (real (processor->mainOscParameters[1].FMsource), 1.0f, 0.01f);
    EXPECT_NEAR (real (processor->mainOscParameters[1].FMamount), 25.0f, 0.01f);
}

TEST (SynthState, OscillatorFilesAreStoredRelativeToTheSharedDataFolder)
{
    auto source = makeProcessor();
    source->synth.setWavetable (1, "Waves/User/Pads/Glass.wav");

    const auto xml = xmlOf (*source);
    const auto files = juce::StringArray::fromTokens (
        xml->getChildByName ("pluginParameters")->getStringAttribute ("mainOscsFiles"), ";", {});
    ASSERT_EQ (files.size(), 3);
    EXPECT_EQ (files[1], "Waves/User/Pads/Glass.wav");

    auto restored = makeProcessor();
    const auto blob = stateOf (*source);
    restored->setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_TRUE (restored->synth.mainOscFiles[1].endsWith ("Waves/User/Pads/Glass.wav"));
}

TEST (SynthState, TheRackKeepsItsChainAndTypesAndFallsBackToTheOldDefaults)
{
    auto source = makeProcessor();
    auto xml = xmlOf (*source);
    const auto* written = xml->getChildByName ("pluginParameters");
    EXPECT_EQ (written->getStringAttribute ("inserts"), "1;2;3;4;0");
    EXPECT_EQ (written->getStringAttribute ("insertsOrder"), "0;1;2;3;4");
    EXPECT_EQ (written->getStringAttribute ("sends"), "0;0");

    source->rack->moveInsert (0, 4);
    source->rack->sends[1]->setEffectType (19);
    auto restored = makeProcessor();
    const auto blob = stateOf (*source);
    restored->setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (restored->rack->insertsOrder, source->rack->insertsOrder);
    EXPECT_EQ (restored->rack->sends[1]->getEffectType(), 19);

    // A sound saved before the rack kept its keys.
    auto* parameters = xml->getChildByName ("pluginParameters");
    for (const auto* key : { "inserts", "insertsOrder", "sends" })
        parameters->removeAttribute (key);
    restored->readExtraState (*xml);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (restored->rack->inserts[i]->getEffectType(), (std::array<int, 5> { 1, 2, 11, 6, 2 })[(size_t) i]);
        EXPECT_EQ (restored->rack->insertsOrder[i], i);
    }
    EXPECT_EQ (restored->rack->sends[1]->getEffectType(), 19) << "without \"sends\" the sends keep their effects";
}
