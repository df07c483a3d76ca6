/*
 * Checks what a PyxAudioProcessor writes into its state document and what it makes of documents
 * read back: matrix routes, envelopes, file lists, rack slots, older keys and the cpu estimate.
 * Many tests take the document with xmlOf, edit it into the sound they need, hand it back, and
 * then look at the processor or save once more. readState takes the element tree directly, while
 * setStateInformation takes a blob and so goes the way a host does. Some table loads and
 * announcements come later on the message loop, so tests that depend on them run it before
 * checking.
 */
#include "core/PyxAudioProcessor.h"
#include "effects/rack/EffectTypes.h"
#include "support/FactoryTables.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
using pyx::test::makeProcessor;
using pyx::test::stateOf;

// Goes through the binary blob rather than straight to a tree, so the document is what a host
// would get back from its own saved data.
std::unique_ptr<juce::XmlElement> xmlOf (PyxAudioProcessor& processor)
{
    const auto blob = stateOf (processor);
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

void setReal (PluginParameter& parameter, float real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (real));
}

juce::File factorySub (const char* name)
{
    return juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves/Factory/Subs").getChildFile (name);
}

// The factory sub tables in their "Sub Wave" order, each sub on the first, as
// in an installed product.
void giveFactorySubs (PyxAudioProcessor& processor)
{
    auto& synth = processor.synth;
    // The order of the list is what counts: entry 0 is Square, 1 is Triangle and 2 is Sine, so a
    // "Sub Wave" choice of 2 names Sine. The old list is cleared first so that these indexes hold.
    synth.subOscDefaultPaths.clear();

    for (const auto* name : { "Square.wav", "Triangle.wav", "Sine.aif" })
        synth.subOscDefaultPaths.add (factorySub (name).getFullPathName());

    for (int i = 0; i < PyxAudioProcessor::numMainOscillators; ++i)
        synth.setSubOscTable (i, synth.subOscDefaultPaths[0]);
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
    // The row number given to setConnection is also the position of the child in the saved matrix,
    // so row 2 is the third child.
    const auto* written = xml->getChildByName ("ModMatrix")->getChildElement (2);
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getStringAttribute ("source"), "LFO 1");
    EXPECT_EQ (written->getStringAttribute ("dest"), "Osc 1 Morph");

    auto restored = makeProcessor();
    const auto blob = stateOf (*source);
    restored->setStateInformation (blob.getData(), (int) blob.getSize());

    // A fresh envelope has two end nodes, so the one added node makes three.
    EXPECT_EQ (restored->graphicalEnvelopes[1]->getNumNodes(), 3);
    EXPECT_FLOAT_EQ (restored->graphicalEnvelopes[1]->getValueAt (0.25f), 0.9f);
    EXPECT_EQ (restored->graphicalEnvelopes[0]->getNumNodes(), 2) << "the others keep the flat curve";
    EXPECT_EQ (restored->macroManager.getCustomMacroName (3), "Grit");
    EXPECT_EQ (restored->presetLayoutName, "Wide");

    const auto slot = restored->synth.modMatrixTree->tree.getChild (2);
    EXPECT_EQ (slot.getProperty ("source").toString(), "LFO 1");
    EXPECT_EQ (slot.getProperty ("dest").toString(), "Osc 1 Morph");
}

TEST (SynthState, MatrixRoutesSurviveARestoreAndASecondSaveWhateverTheyName)
{
    struct Route
    {
        const char* source;
        const char* dest;
    };

    struct Case
    {
        const char* name;
        const char* samplerFiles; // the state's "samplerOscsFiles"
        std::vector<Route> routes;
    };

    const Case cases[] = {
        // The arpeggiator's lanes and an added sampler zone's parameters are
        // registered after a state is read, or not yet at all.
        { "late ends", "", { { "Arp 1", "Osc 1 Morph" }, { "LFO 1", "Sampler 1002 HiPass" } } },
        { "a sampler file", "Samples/Keys/Piano.wav;;", { { "LFO 1", "Osc 1 Morph" } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto source = makeProcessor();
        auto state = xmlOf (*source);
        state->getChildByName ("pluginParameters")->setAttribute ("samplerOscsFiles", c.samplerFiles);
        auto* matrix = state->getChildByName ("ModMatrix");

        for (size_t i = 0; i < c.routes.size(); ++i)
        {
            // The routes are written into the document instead of through setConnection, so their
            // ends can be names that are not registered yet, such as a parameter of an added
            // sampler zone.
            auto* slot = matrix->getChildElement ((int) i);
            slot->setAttribute ("source", c.routes[i].source);
            slot->setAttribute ("dest", c.routes[i].dest);
        }

        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*state, blob);
        auto restored = makeProcessor();
        restored->setStateInformation (blob.getData(), (int) blob.getSize());

        // The check is on a second save and not on the live tree, so a route that was read but
        // lost before saving is caught. The matrix has 16 rows whether they hold a route or not.
        const auto saved = xmlOf (*restored);
        const auto* savedMatrix = saved->getChildByName ("ModMatrix");
        ASSERT_NE (savedMatrix, nullptr);
        EXPECT_EQ (savedMatrix->getNumChildElements(), 16);

        for (size_t i = 0; i < c.routes.size(); ++i)
        {
            const auto* slot = savedMatrix->getChildElement ((int) i);
            EXPECT_EQ (slot->getStringAttribute ("source"), c.routes[i].source) << i;
            EXPECT_EQ (slot->getStringAttribute ("dest"), c.routes[i].dest) << i;
        }
    }
}

TEST (SynthState, WritesItsKeysWhereReadersLookForThem)
{
    auto processor = makeProcessor();
    const auto xml = xmlOf (*processor);
    ASSERT_NE (xml, nullptr);

    const auto* parameters = xml->getChildByName ("pluginParameters");
    ASSERT_NE (parameters, nullptr);
    // The keys stand in different places: the layout on the root, the macro names and the cpu
    // estimate among the parameter values, and the envelopes and matrices as children of the root.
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

    // A voice counts 5 and a filter in use 10, so three voices and two filters make 15 + 20 = 35,
    // while filter type 0 costs nothing. The third case has one voice and one filter and adds 10
    // for drive and 3 for the equaliser, 28 in all. In the last case the 27 voices alone would
    // make 135, and the estimate stops at 100.
    const Case cases[] = {
        { { 1, 1, 1 }, { 3, 5 }, { 0, 0 }, false, 35 },
        { { 1, 1, 1 }, { 0, 0 }, { 0, 0 }, false, 15 },
        { { 1, 0, 0 }, { 1, 0 }, { 50, 50 }, true, 5 + 10 + 10 + 3 },
        { { 9, 9, 9 }, { 1, 1 }, { 100, 100 }, true, 100 },
    };

    auto processor = makeProcessor();

    for (const auto& c : cases)
    {
        // One processor serves all cases, so each case has to set every input in its table row.
        // Otherwise a value from the case before would still count.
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
    // The switches are spelled "true", "1" and "yes", and FM23 stands on the root while the others
    // stand among the parameters. FM12 gives the first oscillator source 0 and the 40 of FMOsc1.
    // With FM13 and FM23 both on, the second oscillator ends with source 1 and the 25 of FMOsc2.
    parameters->setAttribute ("FM12", "true");
    parameters->setAttribute ("FMOsc1", 40);
    parameters->setAttribute ("FM13", "1");
    parameters->setAttribute ("FMOsc2", 25);
    xml->setAttribute ("FM23", "yes");
    for (const auto* id : { "FMsourceOsc0", "FMamountOsc0", "FMsourceOsc1", "FMamountOsc1" })
        parameters->removeAttribute (id); // an older sound has no values of its own for them
    processor->readState (*xml);

    const auto real = [] (const PluginParameter* p) { return p->normalisedToReal (p->getValue()); };
    EXPECT_NEAR (real (processor->mainOscParameters[0].FMsource), 0.0f, 0.01f);
    EXPECT_NEAR (real (processor->mainOscParameters[0].FMamount), 40.0f, 0.01f);
    EXPECT_NEAR (real (processor->mainOscParameters[1].FMsource), 1.0f, 0.01f);
    EXPECT_NEAR (real (processor->mainOscParameters[1].FMamount), 25.0f, 0.01f);
}

TEST (SynthState, OscillatorFilesAreStoredRelativeToTheSharedDataFolder)
{
    auto source = makeProcessor();
    source->synth.setWavetable (1, "Waves/User/Pads/Glass.wav");

    const auto xml = xmlOf (*source);
    // The list has one entry per main oscillator, separated by semicolons, so entry 1 is the table
    // set above. The restored processor may hold a longer, resolved path, so only its end is
    // compared further down.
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
    // This document is taken before the rack is changed, so it shows a new rack. It is used again
    // below as the sound without rack keys.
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
    // Only the extra state is read here. The restored processor still has the moved chain and send
    // type 19 from the load before, so the default order has to replace the first while the second
    // must survive.
    restored->readExtraState (*xml);

    for (int i = 0; i < 5; ++i)
    {
        // The types 1, 2, 11, 6, 2 belong to sounds without rack keys, whereas a new rack has 1,
        // 2, 3, 4, 0. The two sets of defaults must be kept apart.
        EXPECT_EQ (restored->rack->inserts[i]->getEffectType(), (std::array<int, 5> { 1, 2, 11, 6, 2 })[(size_t) i]);
        EXPECT_EQ (restored->rack->insertsOrder[i], i);
    }
    EXPECT_EQ (restored->rack->sends[1]->getEffectType(), 19) << "without \"sends\" the sends keep their effects";
}

namespace
{
juce::StringArray parameterIds (PyxAudioProcessor& processor)
{
    juce::StringArray ids;

    for (auto* p : processor.getParameters())
        if (auto* parameter = dynamic_cast<PluginParameter*> (p))
            ids.add (parameter->getParameterID());

    return ids;
}

// What the state holds beyond the parameter values, in written order: the
// parameters element keeps only its other keys, the matrix trees only the
// routes they hold, and the arpeggiator's own elements show by tag alone.
juce::String outlineOf (PyxAudioProcessor& processor)
{
    auto xml = xmlOf (processor);
    const auto ids = parameterIds (processor);

    for (auto* child : xml->getChildIterator())
    {
        const auto tag = child->getTagName();

        if (tag == "pluginParameters")
        {
            // Counts down because removing an attribute moves the later ones forward, and counting
            // up would skip the one after each removal. The same goes for the matrix rows below.
            for (int i = child->getNumAttributes(); --i >= 0;)
                if (ids.contains (child->getAttributeName (i)))
                    child->removeAttribute (child->getAttributeName (i));
        }
        else if (tag == "MacroMatrix" || tag == "ModMatrix")
        {
            // A row without a source holds no route, so of the 16 rows only those in use remain.
            // The second argument, true, deletes the removed element as well.
            for (int i = child->getNumChildElements(); --i >= 0;)
                if (child->getChildElement (i)->getStringAttribute ("source").isEmpty())
                    child->removeChildElement (child->getChildElement (i), true);
        }
        else if (! tag.startsWith ("GEnv") && tag != "qord" && ! tag.startsWith ("multisamplerOsc_"))
        {
            child->removeAllAttributes();
            child->deleteAllChildElements();
        }
    }

    return xml->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine());
}
} // namespace

// A known sound: layout "Wide", a G-Env 2 node, macro 4 named, one route in
// each matrix, a distortion in insert 3, a hall in send 1 and three
// single-voice oscillators into two filters.
TEST (SynthState, AKnownSoundWritesItsKeysInTheirOrder)
{
    pyx::test::makeSkin ("Wide");
    auto processor = makeProcessor();
    // An empty location makes PresetFile empty, so the expected text does not depend on the
    // machine's folders.
    processor->getPresetManager().setLastPresetLocation ({});
    processor->setSkinLayout ("Wide");
    processor->graphicalEnvelopes[1]->addNode (0, true, 0.25f, 0.75f, 0.5f);
    processor->macroManager.setCustomMacroName (3, "Grit");
    processor->synth.macroMatrixTree->setConnection (1, "Mod Wheel", "Macro 1", 0.5f);
    processor->synth.modMatrixTree->setConnection (2, "LFO 1", "Osc 1 Morph", -0.25f);
    processor->rack->inserts[2]->setEffectType (pyx::effects::firstDistortion);
    processor->rack->sends[0]->setEffectType (pyx::effects::hall);

    for (auto& osc : processor->mainOscParameters)
        setReal (*osc.numVoices, 1.0f);
    for (auto& filter : processor->filterParameters)
        setReal (*filter.type, 2.0f);

    // The values follow from the setup. Insert index 2 shows firstDistortion as 7 in place of a
    // new rack's 3, send 0 shows hall as 3, and cpu is 3 * 5 for the voices plus 2 * 10 for the
    // filters, 35. The text is compared whole, so a key that is added to the state or moved has to
    // be changed here too.
    const auto expected = juce::String (
        R"(<PYX2 layout="Wide" PresetFile="" HasBeenModified="1">)"
        R"(<pluginParameters mainOscsFiles="Waves/Factory/Main Osc/Analog/- Saw -.wav;Waves/Factory/Main Osc/Analog/- Saw -.wav;Waves/Factory/Main Osc/Analog/- Saw -.wav")"
        R"( samplerOscsFiles=";;" subOscsFiles="" customMacroName1="" customMacroName2="" customMacroName3="")"
        R"( customMacroName4="Grit" inserts="1;2;7;4;0" insertsOrder="0;1;2;3;4" sends="3;0" cpu="35"/>)"
        R"(<GEnv0><node x="0.0" y="0.5" c="0.0" s="0"/><node x="1.0" y="0.5" c="0.0" s="0"/></GEnv0>)"
        R"(<GEnv1><node x="0.0" y="0.5" c="0.0" s="0"/><node x="0.25" y="0.75" c="0.5" s="0"/>)"
        R"(<node x="1.0" y="0.5" c="0.0" s="0"/></GEnv1>)"
        R"(<GEnv2><node x="0.0" y="0.5" c="0.0" s="0"/><node x="1.0" y="0.5" c="0.0" s="0"/></GEnv2>)"
        R"(<MacroMatrix><connection source="Mod Wheel" dest="Macro 1" depth="0.5" invert="0" active="1")"
        R"( readonlysource="0" readonlydestination="0"/></MacroMatrix>)"
        R"(<ModMatrix><connection source="LFO 1" dest="Osc 1 Morph" depth="-0.25" invert="0" active="1")"
        R"( readonlysource="0" readonlydestination="0"/></ModMatrix>)"
        R"(<ArpPreset/><NoteEntries/><Parameters/><modulationDataTree/>)"
        R"(<qord MultiOn="1"><SingleMode Value="60"/></qord></PYX2>)");

    EXPECT_EQ (outlineOf (*processor), expected);
}

TEST (SynthState, SamplerFileEntriesLoadOnlyWhatTheSoundCanBringBack)
{
    const auto folder = pyx::test::makeTestFolder ("SamplerFiles");
    const auto a = pyx::test::writeMonoFile (folder.getChildFile ("A.wav"), pyx::test::ramp (64));
    const auto b = pyx::test::writeMonoFile (folder.getChildFile ("B.wav"), pyx::test::ramp (64));

    struct Case
    {
        juce::String list;
        std::array<juce::String, 3> loaded;
    };

    // Entries go to slots by position. A list shorter than three leaves the rest empty. A "." or a
    // patch file whose patch is not in the state loads nothing, yet keeps its place, so A.wav as
    // the third entry still lands in slot 2.
    const Case cases[] = {
        { a.getFullPathName() + ";" + b.getFullPathName(), { a.getFullPathName(), b.getFullPathName(), "" } },
        { ".;" + folder.getChildFile ("Keys.mspr").getFullPathName() + ";" + a.getFullPathName(), { "", "", a.getFullPathName() } },
        { "", { "", "", "" } },
    };

    auto processor = makeProcessor();
    auto xml = xmlOf (*processor);

    for (const auto& c : cases)
    {
        // Each slot is filled with B.wav first, so an empty result means that reading the state
        // cleared the slot.
        for (int i = 0; i < 3; ++i)
            processor->synth.loadSamplerFile (i, b.getFullPathName());

        xml->getChildByName ("pluginParameters")->setAttribute ("samplerOscsFiles", c.list);
        processor->readState (*xml);

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (processor->synth.samplerOscFiles[i], c.loaded[(size_t) i]) << c.list << " slot " << i;
    }
}

// The slot's new effect is in place before the values are applied, so its
// controls keep what the sound saved.
TEST (SynthState, AnInsertsEffectAndItsControlsComeBackTogether)
{
    auto source = makeProcessor();
    source->rack->inserts[2]->setEffectType (pyx::effects::firstDistortion + 4);
    auto& ctrl = *source->rack->inserts[2]->getParameters().ctrl[0];
    ctrl.setValueNotifyingHost (0.8f);
    const auto blob = stateOf (*source);

    auto restored = makeProcessor();
    restored->setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (restored->rack->inserts[2]->getEffectType(), pyx::effects::firstDistortion + 4);
    // The value is checked before and after the message loop runs, since an announcement that
    // reset the controls would undo the restore only then.
    EXPECT_NEAR (restored->rack->inserts[2]->getParameters().ctrl[0]->getValue(), 0.8f, 1.0e-5f);
    pyx::test::runMessageLoopFor (100); // a slot's announcements come later
    EXPECT_NEAR (restored->rack->inserts[2]->getParameters().ctrl[0]->getValue(), 0.8f, 1.0e-5f);
}

// A restored sound saves as it was read, and a second restore changes
// nothing: old FM switches with a value beyond the amount's range, the
// arpeggiator's notes in their order, a whole-number value stored with a
// fraction, and a patch entry none of whose zones can load.
TEST (SynthState, ASoundSavedRestoredAndSavedAgainIsUnchanged)
{
    // The file is named but never written, so nothing can be loaded from it. Only its path has to
    // survive.
    const auto patchFile = pyx::test::makeTestFolder ("SaveAgain").getChildFile ("Keys.MSPr");

    auto source = makeProcessor();
    // Steps 9, 0 and 5 are added out of order, so sorting the notes anywhere on the way would
    // show.
    for (const auto [step, pitch, octave, length] : { std::array<int, 4> { 9, 1, 1, 1 }, { 0, 0, 0, 2 }, { 5, 2, -1, 1 } })
        source->arp->noteModel.addNote (step, pitch, octave, length);

    auto xml = xmlOf (*source);
    auto* parameters = xml->getChildByName ("pluginParameters");
    // With the newer amount key gone, the old switch and its amount are what the reader finds. The
    // -1e9 lies below the range and has to become the minimum, and the poly value 7.6 has to round
    // to 8 rather than be cut to 7.
    parameters->removeAttribute ("FMamountOsc0");
    parameters->setAttribute ("FM12", "1");
    parameters->setAttribute ("FMOsc1", "-1e9");
    parameters->setAttribute ("poly", "7.6");
    parameters->setAttribute ("samplerOscsFiles", ".;.;" + patchFile.getFullPathName());
    // addChildElement takes over the ownership of the parsed patch, hence the release().
    xml->createNewChildElement ("multisamplerOsc_2")->addChildElement (juce::parseXML (
        R"(<PYXv2MultiSamplePatch Name="Keys"><Zones><Zone path="/no/such/folder/Gone_C3.wav"/></Zones>
           <Parameters><Param id="global"/></Parameters></PYXv2MultiSamplePatch>)").release());

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    auto first = makeProcessor();
    first->setStateInformation (blob.getData(), (int) blob.getSize());
    const auto saved = xmlOf (*first);

    const auto& amount = *first->mainOscParameters[0].FMamount;
    EXPECT_EQ (saved->getChildByName ("pluginParameters")->getDoubleAttribute ("FMamountOsc0"), (double) amount.getMinimum());
    EXPECT_EQ (first->poly->getValue(), first->poly->realToNormalised (8.0f)) << "the value itself is whole";
    EXPECT_EQ (first->synth.samplerOscFiles[2], patchFile.getFullPathName());

    const auto notes = first->arp->noteModel.tree;
    ASSERT_EQ (notes.getNumChildren(), 3);
    EXPECT_EQ ((int) notes.getChild (0)["step"], 9);
    EXPECT_EQ ((int) notes.getChild (1)["step"], 0);
    EXPECT_EQ ((int) notes.getChild (2)["step"], 5);

    // The reference is the first save and not the edited document, because reading has already
    // turned old keys and out-of-range values into current ones. From here on nothing may change.
    const auto savedBlob = stateOf (*first);
    auto second = makeProcessor();
    second->setStateInformation (savedBlob.getData(), (int) savedBlob.getSize());
    EXPECT_EQ (xmlOf (*second)->toString(), saved->toString());
}

// A sub-oscillator file that is not audio gives way to the table the sub
// plays, in the state too: the sound saves as it sounds, and saves alike
// after a reload.
TEST (SynthState, ASubFileThatIsNotAudioSavesAsTheTableInForce)
{
    const auto words = pyx::test::makeTestFolder ("SubFiles").getChildFile ("Words.wav");
    words.replaceWithText ("no audio here, only words in a file named like a wave");
    const auto square = factorySub ("Square.wav");

    const auto subPlays = [] (PyxAudioProcessor& processor, const juce::File& file)
    {
        auto& data = processor.synth.oscData[0];
        // The lock is held while the table is looked at, since a load may replace it from another
        // thread. Having no table matches only an empty File.
        const juce::ScopedLock sl (data.lock);
        return data.subTable != nullptr ? data.subTable->getFile() == file : file == juce::File();
    };

    // A fresh instance whose first sub plays the square, as the factory start does.
    const auto fresh = [&]
    {
        auto processor = makeProcessor();
        giveFactorySubs (*processor);
        // ASSERT_TRUE cannot be used here, because it returns without a value and this lambda
        // returns a processor. A time-out is reported and the test goes on.
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return subPlays (*processor, square); }));
        return processor;
    };

    auto first = fresh();
    const auto inForce = xmlOf (*first)->getChildByName ("pluginParameters")->getStringAttribute ("subOscsFiles");
    auto xml = xmlOf (*first);
    xml->getChildByName ("pluginParameters")->setAttribute ("subOscsFiles", words.getFullPathName() + ";;");
    first->readState (*xml);

    // The stored name gives way only once the file has been tried, which may need the message
    // loop, so the test waits for the name to change before it looks at the table.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return first->synth.getSubOscFiles()[0] != words.getFullPathName(); }))
        << "the sub keeps the table its choice names";
    EXPECT_TRUE (subPlays (*first, square));
    const auto saved = xmlOf (*first);
    EXPECT_EQ (saved->getChildByName ("pluginParameters")->getStringAttribute ("subOscsFiles"), inForce);

    auto second = fresh();
    const auto blob = stateOf (*first);
    second->setStateInformation (blob.getData(), (int) blob.getSize());
    pyx::test::runMessageLoopFor (100);
    EXPECT_TRUE (subPlays (*second, square));
    EXPECT_EQ (xmlOf (*second)->toString(), saved->toString());
}

// A restore on a host's thread gives each sub the table its "Sub Wave"
// choice names before it returns, whatever file the state stores and whether
// the choice changed or not; nothing the message thread does afterwards
// changes the sound or its modified mark.
TEST (SynthState, ARestoredSubPlaysItsChoiceFromTheRestoreOnwards)
{
    for (const auto alreadyOnSine : { false, true })
    {
        SCOPED_TRACE (alreadyOnSine ? "the choice was Sine already" : "the choice changes");
        auto processor = makeProcessor();
        giveFactorySubs (*processor);
        // Choice 2 is Sine in the order giveFactorySubs sets up. With the choice already there,
        // the restore does not alter it, so the table cannot depend on a change of the parameter
        // being announced.
        if (alreadyOnSine)
            setReal (*processor->mainOscParameters[0].subType, 2.0f);
        pyx::test::runMessageLoopFor (100);

        auto xml = xmlOf (*processor);
        auto& parameters = *xml->getChildByName ("pluginParameters");
        parameters.setAttribute ("subTypeOsc0", 2.0); // "Sine"
        // The stored file contradicts the stored choice: Square by name, Sine by choice. The
        // choice has to win.
        parameters.setAttribute ("subOscsFiles", "Waves/Factory/Subs/Square.wav;;");
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);

        // The test's own thread waits in join and runs no messages meanwhile, so a restore that
        // needed the message loop would hang or come back unfinished. The captured references stay
        // valid because the thread ends before this block does.
        std::thread hostThread ([&] { processor->setStateInformation (blob.getData(), (int) blob.getSize()); });
        hostThread.join();

        EXPECT_EQ (processor->synth.getSubOscFiles()[0], factorySub ("Sine.aif").getFullPathName());
        // This save is made before messages run and compared with one made after, so late work
        // that altered the sound or its modified mark would be noticed.
        const auto restored = xmlOf (*processor);
        const auto savedSubs = restored->getChildByName ("pluginParameters")->getStringAttribute ("subOscsFiles");
        EXPECT_TRUE (savedSubs.upToFirstOccurrenceOf (";", false, false).endsWith ("Waves/Factory/Subs/Sine.aif")) << savedSubs;

        pyx::test::runMessageLoopFor (100);
        EXPECT_EQ (xmlOf (*processor)->toString(), restored->toString());
    }
}

namespace
{
// The loudest sample of a note held for 40 blocks at 48 kHz, after which
// every note is let go and has died away.
float peakOfANote (PyxAudioProcessor& processor, const PyxWavetable::Ptr& table)
{
    constexpr int blockSize = 256;
    // The table is given on each call, after the caller has read a state, so the measured note
    // comes from the same waveform whatever tables the state named.
    pyx::test::giveEveryOscillator (processor.synth, table);
    juce::AudioBuffer<float> buffer (2, blockSize);
    auto peak = 0.0f;

    for (int block = 0; block < 60; ++block)
    {
        juce::MidiBuffer midi;

        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
        // The release starts at block 40. The 20 blocks from here on, 5120 samples or about 107
        // ms, are rendered but not measured, and let the note fade before the next call.
        if (block == 40)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);

        processor.processBlock (buffer, midi);

        if (block < 40)
            peak = std::max (peak, buffer.getMagnitude (0, blockSize));
    }

    return peak;
}
} // namespace

// A sound loaded after one whose effect gains stand beyond their range plays
// as it does after itself: its effects start on its own values.
TEST (SynthState, ASoundLoadedAfterAnotherStartsItsEffectsAfresh)
{
    const auto saw = pyx::test::loadGeneratedTable ("Waves/Factory/Main Osc/Analog/- Saw -.wav");
    auto reference = makeProcessor();
    auto clean = xmlOf (*reference);
    clean->getChildByName ("pluginParameters")->setAttribute ("InsertFx3Active", 1.0); // the hall

    juce::XmlElement loud (*clean);
    // Only the two gains differ from the clean sound, so a difference in the second note points to
    // what they left behind.
    for (const auto* gain : { "InsertFx3InputGain", "InsertFx3OutputGain" })
        loud.getChildByName ("pluginParameters")->setAttribute (gain, 400.0);

    auto played = makeProcessor();
    float peaks[2] {};

    // Both processors go through the same steps: read a first sound, play it, read the clean
    // sound, then play and measure. The reference is therefore the clean sound loaded after
    // itself, not the clean sound on a new processor.
    for (auto [processor, first, peak] : { std::tuple { reference.get(), clean.get(), &peaks[0] },
                                           std::tuple { played.get(), &loud, &peaks[1] } })
    {
        processor->prepareToPlay (48000.0, 256);
        processor->readState (*first);
        peakOfANote (*processor, saw);
        processor->readState (*clean);
        *peak = peakOfANote (*processor, saw);
    }

    EXPECT_GT (peaks[0], 0.01f) << "the note sounds";
    // The peaks may differ by a tenth of the reference. Effects still working with the old gains
    // would push the second peak away from the first.
    EXPECT_NEAR (peaks[1], peaks[0], 0.1f * peaks[0]);
}
