/*
 * Builds one synth sound that touches the wavetable, sampler, matrices, envelopes, macros,
 * arpeggiator and rack, saves it to a blob, and checks that a second processor restored from it
 * has the same state text and renders the same samples. Sampler zones and wavetables load in the
 * background, so the message loop has to run until they are in before anything is compared. The
 * other tests feed damaged documents to a processor, send random float values through three round
 * trips, and replace stored values with non-finite text. Random choices use fixed seeds, so a
 * failure can be repeated.
 */
#include "core/PyxAudioProcessor.h"
#include "effects/rack/EffectTypes.h"
#include "support/MessageLoop.h"
#include "support/SamplerZones.h"
#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using pyx::test::makeProcessor;
using pyx::test::stateOf;
using pyx::test::stateXmlOf;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// Each sample is computed from its index rather than from a running phase, so rounding does not
// build up. A step of 110 / 44100 gives a cycle of about 401 samples, so 22050 samples hold 55
// cycles.
std::vector<float> sine (double cyclesPerSample, int length)
{
    std::vector<float> samples ((size_t) length);

    for (int i = 0; i < length; ++i)
        samples[(size_t) i] = (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * cyclesPerSample * i));

    return samples;
}

using pyx::test::patchZone;

// A slot without zones counts as loaded, because the loop finds nothing to object to. A caller
// that needs the multisample to be there must also ask isMultiSampleSlot, as the round-trip test
// does.
bool samplerTablesLoaded (PyxAudioProcessor& processor, int slot)
{
    for (auto* zone : processor.synth.samplerSlots[(size_t) slot].zones)
        if (const auto table = zone->getTable(); table == nullptr || ! table->isLoaded())
            return false;

    return true;
}

// Nothing random: no analog drift, no envelope drift, every source starts
// where its window does.
void makeRepeatable (PyxAudioProcessor& processor)
{
    const auto steady = [] (MixerChannelParameters& mixer)
    {
        mixer.vco->setValue (0.0f); // an added zone's are no host parameters
        mixer.retrig->setValue (1.0f);
    };

    for (auto& osc : processor.mainOscParameters)
        steady (osc.mixer);

    for (auto& slot : processor.samplerOscData)
    {
        steady (slot.firstZone.mixer);

        // Zones that are not ready yet are passed over and would keep their random start, so this
        // has to run after the sampler has finished loading.
        for (auto& zone : slot.addedZones)
            if (zone->zoneReady)
                steady (zone->mixer);
    }

    processor.EnvDrift->setValueNotifyingHost (0.0f);
}

// A sound that uses every part of the state.
void buildSound (PyxAudioProcessor& processor, const juce::File& folder)
{
    const auto table = pyx::test::writeMonoFile (folder.getChildFile ("Glass.wav"), sine (1.0 / 2048.0, 2048 * 4));
    processor.synth.setWavetable (1, table.getFullPathName());

    MultiSamplePatchRecord patch;
    // The key numbers 0 to 59 and 60 to 127 meet without a gap or an overlap. Of the notes that
    // render plays, 48 falls in the first range and 74 in the second.
    patch.zones = { patchZone (pyx::test::writeMonoFile (folder.getChildFile ("Low_C2.wav"), sine (110.0 / 44100.0, 22050)), 0, 59, 48),
                    patchZone (pyx::test::writeMonoFile (folder.getChildFile ("High_C4.wav"), sine (440.0 / 44100.0, 22050)), 60, 127, 72) };
    processor.synth.loadMultiSampleIntoSlot (patch, 1, {}, true);

    processor.synth.modMatrixTree->setConnection (0, "LFO 1", "Osc 1 Morph", 0.5f);
    processor.synth.macroMatrixTree->setConnection (1, "Mod Wheel", "Macro 2", -0.25f);
    processor.graphicalEnvelopes[2]->addNode (0, true, 0.5f, 0.25f, 0.5f);
    processor.macroManager.setCustomMacroName (1, "Bite");
    processor.arp->noteModel.addNote (2, 4, 0, 1);
    processor.qord->setChord ({ 60, 63, 67 });
    processor.QordActive->setValueNotifyingHost (1.0f);
    // The effect type is chosen before its control is set, so that 0.7 lands on a control of the
    // effect that gets saved.
    processor.rack->inserts[1]->setEffectType (pyx::effects::firstDistortion + 1);
    processor.rack->inserts[1]->getParameters().ctrl[1]->setValueNotifyingHost (0.7f);
    processor.rack->sends[0]->setEffectType (pyx::effects::hall);
    processor.samplerOscData[1].firstZone.mixer.mute->setValueNotifyingHost (0.0f);
}

// Prepares the processor itself, plays 40 blocks and returns the samples block by block, 256 of
// the left channel followed by 256 of the right. That makes 40 * 2 * 256 = 20480 values, not
// interleaved, which suits a comparison index by index.
std::vector<float> render (PyxAudioProcessor& processor)
{
    processor.prepareToPlay (sampleRate, blockSize);
    std::vector<float> output;
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (int block = 0; block < 40; ++block)
    {
        juce::MidiBuffer midi;

        if (block == 0)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, 48, 0.8f), 10);
            midi.addEvent (juce::MidiMessage::noteOn (1, 74, 0.6f), 100);
        }
        // Block 30 begins at sample 7680, or 160 ms at 48 kHz. The ten blocks from here on hold
        // about 53 ms of release, so the tails are compared as well.
        if (block == 30)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            output.insert (output.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
    }

    return output;
}
} // namespace

TEST (SoundRoundTrip, AWholeSoundSavesAndRestoresToTheSameStateAndTheSameAudio)
{
    const auto folder = pyx::test::makeTestFolder ("RoundTrip");
    auto source = makeProcessor();
    buildSound (*source, folder);
    // Both makeRepeatable and the route made below need the added zone to exist, so the load has
    // to be complete first.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&source] { return samplerTablesLoaded (*source, 1); }));
    ASSERT_TRUE (source->synth.isMultiSampleSlot (1));
    makeRepeatable (*source);
    // A route to a parameter of the zone the multisample added, which a
    // restore registers only after the matrix trees are read.
    source->synth.modMatrixTree->setConnection (3, "LFO 1", source->samplerOscData[1].addedZones[0]->mixer.oscGain->idName, 0.75f);

    // Only the source went through makeRepeatable. The restored processor gets the steady phase
    // and drift settings from this blob alone, so a setting that failed to travel could make the
    // audio differ.
    const auto blob = stateOf (*source);
    auto restored = makeProcessor();
    restored->setStateInformation (blob.getData(), (int) blob.getSize());
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&restored] { return samplerTablesLoaded (*restored, 1); }));
    pyx::test::runMessageLoopFor (200); // the wavetable loader and the slots' announcements

    EXPECT_TRUE (restored->synth.isMultiSampleSlot (1));
    EXPECT_EQ (restored->rack->inserts[1]->getEffectType(), pyx::effects::firstDistortion + 1);
    EXPECT_EQ (stateXmlOf (*restored)->toString(), stateXmlOf (*source)->toString());

    const auto expected = render (*source);
    const auto actual = render (*restored);
    ASSERT_EQ (actual.size(), expected.size());

    auto peak = 0.0f, difference = 0.0f;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        peak = std::max (peak, std::abs (expected[i]));
        difference = std::max (difference, std::abs (actual[i] - expected[i]));
    }

    // Two silent renders would match as well, so the sound must also prove louder than 0.01.
    EXPECT_GT (peak, 0.01f) << "the sound plays";
    EXPECT_EQ (difference, 0.0f);
}

// Hostile states: cut short, wrong kinds of values, huge lists, unknown and
// missing pieces. Whatever is valid loads, nothing crashes, and the processor
// renders finite audio and loads a good state afterwards.
TEST (SoundRoundTrip, RandomTruncatedAndHostileStatesLoadWhatIsValid)
{
    const auto folder = pyx::test::makeTestFolder ("Hostile");
    auto processor = makeProcessor();
    buildSound (*processor, folder);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&processor] { return samplerTablesLoaded (*processor, 1); }));
    const auto good = stateXmlOf (*processor);
    ASSERT_NE (good->getChildByName ("multisamplerOsc_1"), nullptr);
    const auto goodText = good->toString();

    // The values aim at different readers: text where a number belongs, numbers outside the int
    // range, lists with empty, negative or far too many entries, and paths that lead elsewhere.
    // "-2147483649" is one below the smallest 32-bit int, and the repeated "3;" makes a list of
    // 5000 entries.
    const juce::StringArray hostileValues { "", "abc", "-1", "nan", "1e308", "-2147483649", ";;;;;;", "99;-5;7;0;0;0",
                                            juce::String::repeatedString ("3;", 5000), "../../../../etc/passwd",
                                            "\\\\server\\share", "1;2;11;6;2;28;400" };
    juce::Random random (2207);
    processor->prepareToPlay (sampleRate, blockSize);

    for (int iteration = 0; iteration < 120; ++iteration)
    {
        std::unique_ptr<juce::XmlElement> xml;

        // About one iteration in four cuts the text instead of editing the tree. nextInt stays
        // below the length, so at least the last character is missing. If the parser returns null,
        // nothing is read, but the processor still has to render.
        if (random.nextInt (4) == 0)
            xml = PluginProcessor::parseStateDocument (goodText.substring (0, random.nextInt (goodText.length())));
        else
        {
            xml = std::make_unique<juce::XmlElement> (*good);
            std::vector<juce::XmlElement*> elements { xml.get() };
            // Collects the tree level by level. The vector grows while it is walked, so the outer
            // loop goes by index; push_back can invalidate an iterator.
            for (size_t i = 0; i < elements.size(); ++i)
                for (auto* child : elements[i]->getChildIterator())
                    elements.push_back (child);

            // The limit is drawn again before every pass. It is at least 1, so the first pass
            // always runs, and at most 8, so a ninth never does.
            for (int edit = 0; edit < 1 + random.nextInt (8); ++edit)
            {
                // The pointers stay valid through all edits, because the cases below change
                // attributes, add children or rename a child but never remove an element.
                auto* element = elements[(size_t) random.nextInt ((int) elements.size())];
                const auto value = hostileValues[random.nextInt (hostileValues.size())];

                switch (random.nextInt (4))
                {
                    case 0:
                        if (element->getNumAttributes() > 0)
                            element->setAttribute (element->getAttributeName (random.nextInt (element->getNumAttributes())), value);
                        break;
                    case 1: element->setAttribute ("unknown" + juce::String (edit), value); break;
                    case 2:
                        for (int n = 0; n < 2000; ++n)
                            element->createNewChildElement (random.nextBool() ? "node" : "connection")->setAttribute ("x", value);
                        break;
                    default:
                        if (auto* child = element->getFirstChildElement())
                            child->setTagName ("Renamed");
                        break;
                }
            }
        }

        if (xml != nullptr)
            processor->readState (*xml);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        processor->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "iteration " << iteration;
    }

    ASSERT_FALSE (processor->isSuspended());
    processor->readState (*good);
    EXPECT_EQ (processor->synth.modMatrixTree->tree.getChild (0).getProperty ("dest").toString(), "Osc 1 Morph");
    // Three nodes are the two ends of a fresh envelope and the one buildSound added. Nodes left
    // over from an edited document would raise the count.
    EXPECT_EQ (processor->graphicalEnvelopes[2]->getNumNodes(), 3);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&processor] { return processor->synth.isMultiSampleSlot (1); }));
}

namespace
{
std::vector<PluginParameter*> pluginParametersOf (PyxAudioProcessor& processor)
{
    std::vector<PluginParameter*> parameters;

    for (auto* p : processor.getParameters())
        if (auto* parameter = dynamic_cast<PluginParameter*> (p))
            parameters.push_back (parameter);

    return parameters;
}

using StoredValues = std::map<juce::String, juce::String>;

StoredValues storedValuesOf (PyxAudioProcessor& processor)
{
    StoredValues stored;
    const auto xml = stateXmlOf (processor);
    const auto* values = xml->getChildByName ("pluginParameters");

    // Keys that are not parameters, such as the file lists and the cpu estimate, stand on the same
    // element and are therefore collected too.
    for (int i = 0; i < values->getNumAttributes(); ++i)
        stored[values->getAttributeName (i)] = values->getAttributeValue (i);

    return stored;
}

// The values that differ, as "id: before -> after".
juce::String changesBetween (const StoredValues& before, const StoredValues& after)
{
    juce::StringArray changes;

    // Walks the keys of the first map only. A key missing from the second is reported as "(none)",
    // while one that only the second has is not reported.
    for (const auto& [id, value] : before)
        if (const auto found = after.find (id); found == after.end() || found->second != value)
            changes.add (id + ": " + value + " -> " + (found == after.end() ? juce::String ("(none)") : found->second));

    return changes.joinIntoString (", ");
}

void restore (PyxAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

// Hears every value the host is told of.
struct HostValues : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (! std::isfinite (value))
            nonFinite.add (index);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::Array<int> nonFinite;
};
} // namespace

// A sound saved and restored over and over stays what it was: every stored
// value comes back as it was written.
TEST (SoundRoundTrip, EveryParameterValueComesBackAsItWasWritten)
{
    auto processor = makeProcessor();
    juce::Random random (51);

    for (auto* parameter : pluginParametersOf (*processor))
        if (dynamic_cast<FloatParameter*> (parameter) != nullptr)
            parameter->setValueNotifyingHost (random.nextFloat());

    auto& attack = *processor->modEnvParameters[0].attack; // a factory sound stores 0.002 s
    attack.setValueNotifyingHost (attack.realToNormalised (0.002f));
    const auto written = storedValuesOf (*processor);

    // Each trip restores from the processor the last one produced but is compared with the values
    // written at the start, so an error that grew a little at each save would add up and show.
    for (int trip = 0; trip < 3; ++trip)
    {
        auto reopened = makeProcessor();
        restore (*reopened, stateOf (*processor));
        ASSERT_EQ (changesBetween (written, storedValuesOf (*reopened)), "") << "round trip " << trip;
        processor = std::move (reopened);
    }
}

// "nan", "-nan" and "inf" in a stored value read as the parameter's default,
// and the host never hears nor reads a value that is not a number.
TEST (SoundRoundTrip, NonFiniteStoredValuesReadAsTheDefault)
{
    for (const auto* text : { "nan", "-nan", "inf", "-inf" })
    {
        SCOPED_TRACE (text);
        auto processor = makeProcessor();
        auto xml = stateXmlOf (*processor);
        auto* values = xml->getChildByName ("pluginParameters");

        for (int i = 0; i < values->getNumAttributes(); ++i)
            values->setAttribute (values->getAttributeName (i), text);

        HostValues host;
        // The listener is added after the document is taken, so it hears the restore alone. It is
        // declared after the processor and thus destroyed before it, so it has to be removed
        // again.
        processor->addListener (&host);
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);
        restore (*processor, blob);
        processor->removeListener (&host);

        EXPECT_TRUE (host.nonFinite.isEmpty()) << "first of " << host.nonFinite.size() << ": "
                                               << processor->getParameters()[host.nonFinite[0]]->getName (100);

        // Every parameter as the host reads it (skewed ones such as cutoffs,
        // LFO rates and envelope releases used to read NaN).
        juce::StringArray notDefault;

        for (auto* parameter : processor->getParameters())
            if (const auto value = parameter->getValue(); ! std::isfinite (value) || value != parameter->getDefaultValue())
                notDefault.add (parameter->getName (100) + " " + juce::String (value));

        EXPECT_EQ (notDefault.joinIntoString (", "), "");

        // Saving what was loaded and restoring it must give the same values, so the non-finite
        // texts have no effect beyond the first load.
        const auto loaded = storedValuesOf (*processor);
        auto reopened = makeProcessor();
        restore (*reopened, stateOf (*processor));
        EXPECT_EQ (changesBetween (loaded, storedValuesOf (*reopened)), "") << "once and for all";
    }
}
