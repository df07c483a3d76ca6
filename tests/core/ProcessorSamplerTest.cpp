#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "engine/voice/PyxVoice.h"
#include "samples/patches/PatchZoneLayouts.h"
#include "support/FilterTestRig.h"
#include "support/MessageLoop.h"
#include "support/SamplerZones.h"
#include "support/Spectrum.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// A sine at half scale.
std::vector<float> sine (double frequency, double fileRate, int length)
{
    auto samples = pyx::test::sine (frequency, fileRate, length);

    for (auto& s : samples)
        s *= 0.5f;

    return samples;
}

// A processor whose only sound is sampler slot 1, with an envelope that opens
// at once and stays open while the key is held.
class SamplerProcessor
{
public:
    SamplerProcessor()
    {
        processor->prepareToPlay (sampleRate, blockSize);

        for (auto& osc : processor->mainOscParameters)
            osc.mixer.mute->setValue (1.0f);

        auto& amp = processor->ampEnvParameters;
        setReal (*amp.attack, 0.0f);
        setReal (*amp.decay, 0.0f);
        setReal (*amp.sustain, 100.0f);
        zone().mixer.vco->setValue (0.0f); // no analog drift
    }

    static void setReal (PluginParameter& parameter, float real) { parameter.setValue (parameter.realToNormalised (real)); }

    void load (const juce::File& file)
    {
        processor->synth.loadSamplerFile (0, file.getFullPathName());
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] {
            const auto table = processor->synth.samplerSlots[0].zones[0]->getTable();
            return table != nullptr && table->isLoaded();
        }));
    }

    // Installs the patch in slot 1 in place of its zones and waits for its
    // samples. A patch without parameter sets gets the one of a built
    // multisample: its zones' retrigger is on, so every note starts at the
    // window's start (with it off a note starts anywhere in the sample and
    // may reach the end of one that does not loop within a few blocks).
    void install (MultiSamplePatchRecord patch)
    {
        if (patch.parameterSets.empty())
            patch.parameterSets.push_back (zonelayout::globalValues());

        const auto zoneCount = (int) patch.zones.size();
        processor->synth.loadMultiSampleIntoSlot (patch, 0, {}, true);
        ASSERT_TRUE (tablesLoaded (zoneCount));
    }

    // Every zone holds its decoded table, once the slot has at least
    // `zoneCount` zones (added zones arrive from the loader).
    bool tablesLoaded (int zoneCount = 1)
    {
        return pyx::test::runMessageLoopUntil ([this, zoneCount] {
            if (processor->synth.samplerSlots[0].zones.size() < zoneCount)
                return false;

            for (auto* zone : processor->synth.samplerSlots[0].zones)
                if (const auto table = zone->getTable(); table == nullptr || ! table->isLoaded())
                    return false;

            return true;
        });
    }

    // Plays the note and returns the last `keep` samples of the left channel
    // (or the right) after `total` samples.
    std::vector<float> play (int note, int total, int keep, int velocity = 127, int channel = 0)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int done = 0; done < total; done += blockSize)
        {
            juce::MidiBuffer midi;

            if (done == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), 0);

            processor->processBlock (buffer, midi);

            if (done + blockSize > total - keep)
                out.insert (out.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
        }

        return out;
    }

    void release()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        processor->processBlock (buffer, midi);
    }

    // A second processor restored from this one's state.
    std::unique_ptr<SamplerProcessor> restored()
    {
        juce::MemoryBlock blob;
        processor->getStateInformation (blob);
        auto copy = std::make_unique<SamplerProcessor>();
        copy->processor->setStateInformation (blob.getData(), (int) blob.getSize());
        return copy;
    }

    SamplerZoneParameters& zone (int index = 0) { return processor->samplerOscData[0].getZoneParameters (index); }
    PyxSynth& synth() { return processor->synth; }
    SamplerVoiceOsc& voiceSlot (int voice) { return *dynamic_cast<PyxVoice&> (*processor->synth.getVoice (voice)).samplerOscs[0]; }

    // Built without the start-up's factory sound, so the init sound is all it plays.
    std::unique_ptr<PyxAudioProcessor> processor { std::make_unique<PyxAudioProcessor>() };
};

float peakFrequency (const std::vector<float>& signal)
{
    return pyx::test::peakFrequency (signal, sampleRate);
}

float peakToPeak (const std::vector<float>& signal)
{
    const auto [low, high] = std::minmax_element (signal.begin(), signal.end());
    return *high - *low;
}

float rms (const std::vector<float>& signal)
{
    double sum = 0.0;

    for (auto s : signal)
        sum += (double) s * s;

    return (float) std::sqrt (sum / (double) signal.size());
}

juce::File testFolder()
{
    static const auto folder = pyx::test::makeTestFolder ("processor-sampler");
    return folder;
}

using Record = MultiSamplePatchRecord;

using pyx::test::patchZone;

juce::File toneFile (const juce::String& name, double frequency = 440.0, int length = 88200)
{
    const auto file = testFolder().getChildFile (name);
    return file.existsAsFile() ? file : pyx::test::writeAudioFile (file, { sine (frequency, 44100.0, length) });
}

juce::File loadedFileOf (const PyxSamplerOscData& zone)
{
    const auto table = zone.getTable();
    return table != nullptr ? table->getLoadedFile() : juce::File();
}
} // namespace

TEST (ProcessorSampler, ASamplePlaysAtItsOwnPitchOnTheRootKeyItsNameGives)
{
    // 440 Hz recorded at 44.1 kHz, named as A3 (note 69), played at 48 kHz.
    const auto file = pyx::test::writeAudioFile (testFolder().getChildFile ("Tone_A3.wav"), { sine (440.0, 44100.0, 88200) });

    for (const auto& [note, expected] : { std::pair { 69, 440.0f }, { 81, 880.0f }, { 64, 329.63f } })
    {
        SamplerProcessor rig;
        rig.load (file);
        const auto heard = peakFrequency (rig.play (note, 32768, 16384));
        EXPECT_NEAR (1200.0f * std::log2 (heard / expected), 0.0f, 5.0f) << "note " << note << ": " << heard << " Hz";
    }
}

TEST (ProcessorSampler, AZonesWindowFollowsItsParametersAndTheirMatrixRoutes)
{
    // One rising ramp over the file: the output's swing is the share of the
    // file that the loop plays. The window ends just before the file's last
    // sample, whose read would blend into the first.
    const auto file = pyx::test::writeAudioFile (testFolder().getChildFile ("Ramp.wav"), { pyx::test::ramp (440, 1.0f / 440.0f) });

    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> settings; // parameter key, real value
        const char* routedTo;                                 // "Sampler 1 ..." from "Velocity", or none
        float depth;
        float share;
    };

    const Case cases[] = {
        { "end 25%", { { "end", 25.0f } }, nullptr, 0.0f, 0.25f },
        { "start 75%", { { "start", 75.0f } }, nullptr, 0.0f, 0.25f },
        { "loop start 75%", { { "loopStart", 75.0f } }, nullptr, 0.0f, 0.25f },
        { "crossfade over the whole loop", { { "loopStart", 50.0f }, { "xFade", 100.0f } }, nullptr, 0.0f, 0.0f },
        { "end routed", {}, "Sampler 1 End", -0.75f, 0.25f },
        { "start routed", {}, "Sampler 1 Start", 0.75f, 0.25f },
        { "loop start routed", {}, "Sampler 1 LoopStart", 0.75f, 0.25f },
        { "crossfade routed", { { "loopStart", 50.0f } }, "Sampler 1 xFade", 1.0f, 0.0f },
    };

    const auto swing = [&file] (const Case* c)
    {
        SamplerProcessor rig;
        rig.load (file);
        auto& zone = rig.zone();
        SamplerProcessor::setReal (*zone.end, 99.0f);

        if (c != nullptr)
        {
            for (const auto& [key, value] : c->settings)
            {
                auto* parameter = juce::String (key) == "end" ? zone.end : juce::String (key) == "start" ? zone.start
                                : juce::String (key) == "loopStart" ? zone.loopStart : zone.xFade;
                SamplerProcessor::setReal (*parameter, value);
            }

            if (c->routedTo != nullptr)
                rig.processor->synth.modMatrixTree->setConnection (0, "Velocity", c->routedTo, c->depth);
        }

        return peakToPeak (rig.play (60, 12288, 1024));
    };

    const auto whole = swing (nullptr);
    ASSERT_GT (whole, 0.1f);

    for (const auto& c : cases)
        EXPECT_NEAR (swing (&c) / whole, c.share, 0.05f) << c.what;
}

TEST (ProcessorSampler, TheSlotsHighPassFollowsItsParameterAndItsRoute)
{
    const auto file = pyx::test::writeAudioFile (testFolder().getChildFile ("Hum.wav"), { sine (100.0, 44100.0, 44100) });

    const auto level = [&file] (float cutoff, float routeDepth)
    {
        SamplerProcessor rig;
        rig.load (file);
        SamplerProcessor::setReal (*rig.zone().hiPass, cutoff);

        if (routeDepth != 0.0f)
            rig.processor->synth.modMatrixTree->setConnection (0, "Velocity", "Sampler 1 HiPass", routeDepth);

        return rms (rig.play (60, 12288, 4096));
    };

    const auto open = level (0.0f, 0.0f);
    ASSERT_GT (open, 0.05f);
    EXPECT_LT (level (5000.0f, 0.0f), open * 0.01f);
    EXPECT_LT (level (0.0f, 1.0f), open * 0.01f);
    EXPECT_GT (level (20.0f, 0.0f), open * 0.9f);
}

// What a slot plays comes back from the host's state as it was: a one-zone
// multisample with its keys, zones still decoding when the state was taken,
// and a copied single sample.
TEST (ProcessorSampler, ASlotsSoundSurvivesTheStateWhateverItHolds)
{
    const auto tone = toneFile ("Round_A3.wav");

    {
        SamplerProcessor rig;
        Record patch;
        patch.zones = { patchZone (tone, 40, 50, 45) };
        rig.install (patch);
        const auto copy = rig.restored();
        ASSERT_TRUE (copy->tablesLoaded());
        const auto& zone = *copy->synth().samplerSlots[0].zones[0];
        EXPECT_EQ (loadedFileOf (zone), tone) << "one zone holding a sample";
        EXPECT_EQ ((int) copy->zone().lowKey->getValue(), 40);
        EXPECT_EQ ((int) copy->zone().highKey->getValue(), 50);
        EXPECT_EQ ((int) copy->zone().rootKey->getValue(), 45);
    }

    {
        SamplerProcessor rig;
        rig.synth().loadMultiSampleFiles (0, { tone.getFullPathName() }, true);
        ASSERT_TRUE (rig.tablesLoaded());
        const auto copy = rig.restored();
        ASSERT_TRUE (copy->tablesLoaded());
        EXPECT_EQ ((int) copy->zone().lowKey->getValue(), 69) << "a one-file multisample on its root key";
        EXPECT_EQ ((int) copy->zone().highKey->getValue(), 69);
    }

    {
        // The loader decodes nothing while the state is taken.
        SamplerProcessor rig;
        Record patch;
        patch.zones = { patchZone (toneFile ("Early_C2.wav"), 0, 59, 48), patchZone (toneFile ("Early_C4.wav"), 60, 127, 72) };
        std::unique_ptr<SamplerProcessor> copy;
        {
            const juce::ScopedLock busy (rig.synth().sharedWavetables->getSamplerTableLock());
            rig.synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
            copy = rig.restored();
        }
        ASSERT_TRUE (copy->tablesLoaded());
        const auto& zones = copy->synth().samplerSlots[0].zones;
        ASSERT_EQ (zones.size(), 2) << "zones still decoding";
        EXPECT_EQ (loadedFileOf (*zones[1]), testFolder().getChildFile ("Early_C4.wav"));
    }

    {
        SamplerProcessor rig;
        const auto other = toneFile ("Other_C3.wav", 300.0);
        rig.synth().loadSamplerFile (0, tone.getFullPathName());
        rig.synth().loadSamplerFile (1, other.getFullPathName());
        ASSERT_TRUE (rig.tablesLoaded());
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&rig, &other] { return loadedFileOf (*rig.synth().samplerSlots[1].zones[0]) == other; }));
        rig.synth().copyOscillator (0, 1, true);
        EXPECT_EQ (rig.synth().samplerOscFiles[1], tone.getFullPathName()) << "a copy records the source's file";

        const auto copy = rig.restored();
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&copy, &tone] {
            return loadedFileOf (*copy->synth().samplerSlots[1].zones[0]) == tone;
        })) << "the copied slot plays the copied sample";
    }
}

// A stored path to a sample outside the shared data folder is read, in the
// state's file list as in a patch.
TEST (ProcessorSampler, StoredRelativePathsThatClimbOutOfTheDataFolderStillNameTheirSample)
{
    const auto dataFolder = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
    const auto elsewhere = dataFolder.getParentDirectory().getChildFile ("Elsewhere");
    const auto tone = pyx::test::writeAudioFile (elsewhere.getChildFile ("Far_A3.wav"), { sine (440.0, 44100.0, 4410) });
    const auto relative = tone.getRelativePathFrom (dataFolder);
    ASSERT_TRUE (relative.startsWith ("../"));

    SamplerProcessor rig;
    juce::MemoryBlock blob;
    rig.processor->getStateInformation (blob);
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);
    xml->getChildByName ("pluginParameters")->setAttribute ("samplerOscsFiles", relative);
    rig.processor->readState (*xml);
    ASSERT_TRUE (rig.tablesLoaded());
    EXPECT_EQ (loadedFileOf (*rig.synth().samplerSlots[0].zones[0]), tone);

    juce::XmlElement patch ("PYXv2MultiSamplePatch");
    patch.createNewChildElement ("Zones")->createNewChildElement ("Zone")->setAttribute ("path", relative);
    const auto read = readMultiSamplePatch (&patch, dataFolder);
    ASSERT_EQ (read.zones.size(), 1u);
    EXPECT_FALSE (read.zones[0].excluded);
    EXPECT_EQ (juce::File (read.zones[0].path), tone);
}

TEST (ProcessorSampler, OutOfRangeValuesInAPatchFileAreHeldInTheirRanges)
{
    const auto tone = toneFile ("Wild_A3.wav");
    const auto file = testFolder().getChildFile ("Wild.MSPr");
    file.replaceWithText ("<PYXv2MultiSamplePatch Name=\"Wild\"><Zones>"
                          "<Zone path=\"" + tone.getFullPathName() + "\" rootkey=\"100000\" lowkey=\"-5\" highkey=\"99999999999\""
                          " lowvel=\"0\" highvel=\"127\" parId=\"p\" routingId=\"99999999999\"/></Zones>"
                          "<Parameters><Param id=\"p\" end=\"1\" MSpan=\"nan\" MSgain=\"1000000\" MSwidth=\"-inf\""
                          " keyTrackAmount=\"1\" velocitySensitivity=\"1\" pitchCoarse=\"0.5\" pitchFine=\"0.5\""
                          " MSfine=\"0.5\" MSoctave=\"0.5\" MSsemi=\"0.5\"/></Parameters></PYXv2MultiSamplePatch>");

    SamplerProcessor rig;
    rig.synth().loadMultiSamplePatchFile (0, file.getFullPathName());
    ASSERT_TRUE (rig.tablesLoaded());

    const auto& mixer = rig.zone().mixer;
    EXPECT_EQ (mixer.MSpan->getValue(), 0.5f) << "not a number reads as the default";
    EXPECT_EQ (mixer.MSGain->getValue(), 1.0f);
    EXPECT_EQ (mixer.MSwidth->getValue(), 1.0f);
    EXPECT_EQ ((int) rig.zone().rootKey->getValue(), 127);
    EXPECT_EQ ((int) rig.zone().lowKey->getValue(), 0);
    EXPECT_EQ ((int) rig.zone().highKey->getValue(), 127);

    const auto heard = rig.play (100, 4096, 2048);
    EXPECT_TRUE (std::all_of (heard.begin(), heard.end(), [] (float v) { return std::isfinite (v) && std::abs (v) < 2.0f; }));
}

// The slot's own gain and pan, and their matrix routes, reach every zone of a
// multisample.
TEST (ProcessorSampler, TheSlotsPanRouteMovesEveryZone)
{
    const auto low = toneFile ("Pan_C2.wav", 220.0), high = toneFile ("Pan_C4.wav", 880.0);

    const auto balance = [&] (int note, float depth)
    {
        SamplerProcessor rig;
        Record patch;
        patch.zones = { patchZone (low, 0, 59, 48), patchZone (high, 60, 127, 72) };
        rig.install (patch);

        if (depth != 0.0f)
            rig.synth().modMatrixTree->setConnection (0, "Velocity", "Sampler 1 Pan", depth);

        const auto left = rms (rig.play (note, 8192, 4096, 127, 0));
        rig.release();
        SamplerProcessor again;
        again.install (patch);

        if (depth != 0.0f)
            again.synth().modMatrixTree->setConnection (0, "Velocity", "Sampler 1 Pan", depth);

        const auto right = rms (again.play (note, 8192, 4096, 127, 1));
        return left / (left + right);
    };

    for (const int note : { 48, 72 })
    {
        EXPECT_NEAR (balance (note, 0.0f), 0.5f, 0.02f) << note;
        EXPECT_LT (balance (note, 0.5f), 0.02f) << "panned right, note " << note;
    }
}

// Velocity layers split at MIDI velocities; every split holds whichever
// velocity it falls on.
TEST (ProcessorSampler, VelocityLayersSplitAtTheMidiVelocityOfTheNote)
{
    const auto soft = toneFile ("Soft_A3.wav"), loud = toneFile ("Loud_A3.wav");

    for (const int split : { 9, 13, 18, 26, 36, 52, 72, 104 })
    {
        for (const auto& [velocity, layer] : { std::pair { split - 1, 0 }, { split, 1 } })
        {
            SamplerProcessor rig;
            Record patch;
            patch.zones = { patchZone (soft, 0, 127, 69), patchZone (loud, 0, 127, 69) };
            patch.zones[0].highVelocity = split - 1;
            patch.zones[1].lowVelocity = split;
            rig.install (patch);

            rig.play (69, blockSize, blockSize, velocity);
            const auto& players = rig.voiceSlot (0).zonePlayers;
            EXPECT_EQ (players[layer]->active.load(), true) << "velocity " << velocity << " split " << split;
            EXPECT_EQ (players[1 - layer]->active.load(), false) << "velocity " << velocity << " split " << split;
        }
    }
}

// The first note after a multisample is installed plays its added zones at
// their values from the first sample on, not ramping up from nothing.
TEST (ProcessorSampler, TheFirstNoteAfterAnInstallPlaysAddedZonesAtFullLevel)
{
    SamplerProcessor rig;
    Record patch;
    patch.zones = { patchZone (toneFile ("First_C2.wav", 220.0), 0, 59, 48), patchZone (toneFile ("First_C4.wav", 880.0), 60, 127, 72) };
    rig.install (patch);

    const auto heard = rig.play (72, 8192, 8192);
    const auto early = rms (std::vector<float> (heard.begin(), heard.begin() + 1024));
    const auto late = rms (std::vector<float> (heard.end() - 4096, heard.end()));
    ASSERT_GT (late, 0.05f);
    EXPECT_NEAR (early / late, 1.0f, 0.1f);
}

// The host automates the slot's window while the message thread installs
// multisamples (and so rebuilds the list of added zones).
TEST (ProcessorSampler, AutomatingTheWindowWhileAMultisampleLoadsIsSafe)
{
    SamplerProcessor rig;
    Record patch;

    for (int i = 0; i < 24; ++i)
        patch.zones.push_back (patchZone (toneFile ("Many_A3.wav"), i * 5, i * 5 + 4, 69));

    std::atomic<bool> stop { false };
    // The third slot's window and an oscillator's volume: looking them up
    // passes the first slot's added zones.
    auto& third = rig.processor->samplerOscData[2].firstZone;
    std::thread automation ([&rig, &third, &stop]
    {
        auto& gain = *rig.processor->mainOscParameters[0].mixer.oscGain;

        for (int i = 0; ! stop; ++i)
        {
            third.start->setValueNotifyingHost ((float) (i % 10) * 0.05f);
            third.end->setValueNotifyingHost (1.0f - (float) (i % 7) * 0.05f);
            gain.setValueNotifyingHost ((float) (i % 5) * 0.1f);
        }
    });

    for (int i = 0; i < 30; ++i)
    {
        auto copy = patch;
        rig.synth().loadMultiSampleIntoSlot (copy, 0, {}, true);
    }

    stop = true;
    automation.join();
    EXPECT_LE (third.start->getValue(), third.end->getValue());
}

// A patch whose first zone has no sample: every zone keeps its place and its
// own values through the state, however often it is saved and restored.
TEST (ProcessorSampler, AnEmptyFirstZoneKeepsItsPlaceThroughEveryRoundTrip)
{
    const auto tone = toneFile ("Second_A4.wav");
    Record patch;
    patch.zones = { patchZone (testFolder().getChildFile ("Missing_C2.wav"), 0, 59, 48), patchZone (tone, 60, 127, 69) };
    patch.zones[0].parameterSetId = "empty";
    patch.zones[1].parameterSetId = "playing";

    for (const auto* id : { "empty", "playing" })
    {
        Record::ParameterSet set;
        set.id = id;
        const auto on = juce::String (id) == "playing" ? 1.0f : 0.0f;
        set[Record::loop] = set[Record::retrig] = set[Record::reverse] = on;
        patch.parameterSets.push_back (set);
    }

    SamplerProcessor rig;
    rig.synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&rig, &tone] { return loadedFileOf (*rig.synth().samplerSlots[0].zones[1]) == tone; }));

    auto copy = rig.restored();
    copy = copy->restored();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&copy, &tone] {
        const auto& zones = copy->synth().samplerSlots[0].zones;
        return zones.size() == 2 && loadedFileOf (*zones[1]) == tone;
    })) << "the sample stays in the second zone";

    EXPECT_EQ (loadedFileOf (*copy->synth().samplerSlots[0].zones[0]), juce::File());

    for (const auto z : { 0, 1 })
    {
        auto& zone = copy->zone (z);
        const auto on = z == 1;
        EXPECT_EQ (zone.loop->isOn(), on) << "zone " << z;
        EXPECT_EQ (zone.mixer.retrig->isOn(), on) << "zone " << z;
        EXPECT_EQ (zone.reverse->isOn(), on) << "zone " << z;
        EXPECT_EQ ((int) zone.rootKey->getValue(), z == 1 ? 69 : 48) << "zone " << z;
    }
}

// A sound that names a single sample without its zone record (as sounds did
// before the record existed) keeps its own window and loop: the loop points
// the file carries are a default for a sample the user loads, and a restore
// neither applies them once the sample has decoded nor marks the sound
// modified.
TEST (ProcessorSampler, AStoredSingleSampleKeepsItsOwnLoopOverTheFilesLoopPoints)
{
    SamplerProcessor rig;
    auto& own = rig.zone();
    own.loop->setValue (0.0f);
    own.end->setValue (1.0f);
    own.loopStart->setValue (0.0f);

    juce::MemoryBlock blob;
    rig.processor->getStateInformation (blob);
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);

    for (const auto* taker : { "user load", "restore" })
    {
        const auto looped = pyx::test::writeAudioFile (testFolder().getChildFile (juce::String ("Looped ") + taker + ".wav"),
                                                       { sine (440.0, 44100.0, 4000) }, pyx::test::loopMetadata (1000, 3000));
        const auto restore = juce::String (taker) == "restore";

        if (restore)
        {
            rig.synth().loadSamplerFile (0, {});
            xml->getChildByName ("pluginParameters")->setAttribute ("samplerOscsFiles", looped.getFullPathName());
            rig.processor->getPresetManager().setHasBeenModified (false);
            rig.processor->readState (*xml);
        }
        else
        {
            rig.synth().loadSamplerFile (0, looped.getFullPathName());
        }

        ASSERT_TRUE (rig.tablesLoaded()) << taker;
        pyx::test::runMessageLoopFor (200);
        EXPECT_EQ (loadedFileOf (*rig.synth().samplerSlots[0].zones[0]), looped) << taker;
        EXPECT_FLOAT_EQ (own.end->getValue(), restore ? 1.0f : 0.75f) << taker;
        EXPECT_FLOAT_EQ (own.loopStart->getValue(), restore ? 0.0f : 1.0f / 3.0f) << taker;
        EXPECT_EQ (own.loop->isOn(), ! restore) << taker;
    }

    EXPECT_FALSE (rig.processor->getPresetManager().getHasBeenModified());
}

// A zone whose sample is missing is left out of the state, and the zones
// kept are numbered without its gap, so the save after a reload names the
// same zones with the same ids.
TEST (ProcessorSampler, AZoneWithoutItsSampleLeavesNoGapInTheIdsSaved)
{
    Record patch;
    patch.zones = { patchZone (toneFile ("Gap_C2.wav"), 0, 40, 36),
                    patchZone (testFolder().getChildFile ("Gap_Missing_C3.wav"), 41, 80, 48),
                    patchZone (toneFile ("Gap_C5.wav"), 81, 127, 72) };
    patch.zones[1].excluded = false; // named, and missing when the slot loads

    // Each zone saved: its path, its parameter set's id and its row.
    const auto savedZones = [] (PyxAudioProcessor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        juce::StringArray zones;

        if (const auto* slot = xml != nullptr ? xml->getChildByName ("multisamplerOsc_0") : nullptr)
            if (const auto* record = slot->getFirstChildElement(); record != nullptr && record->getChildByName ("Zones") != nullptr)
                for (const auto* zone : record->getChildByName ("Zones")->getChildIterator())
                    zones.add (zone->getStringAttribute ("path") + " " + zone->getStringAttribute ("parId") + " "
                               + zone->getStringAttribute ("routingId"));

        return zones;
    };

    SamplerProcessor rig;
    rig.synth().loadMultiSampleIntoSlot (patch, 0, {}, true);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&rig] { return rig.synth().samplerSlots[0].getNumLoadedZones() == 2; }));
    const auto first = savedZones (*rig.processor);
    ASSERT_EQ (first.size(), 2);
    EXPECT_TRUE (first[0].endsWith (" 0 0")) << first[0];
    EXPECT_TRUE (first[1].endsWith (" 1 1")) << first[1];

    const auto copy = rig.restored();
    ASSERT_TRUE (copy->tablesLoaded (2));
    EXPECT_EQ (savedZones (*copy->processor).joinIntoString ("\n"), first.joinIntoString ("\n"));
}
