/*
 * Exercises PyxMidiLearn against a bare processor and a settings file made for each test. Bindings
 * enter the map in three ways: an armed parameter takes the next controller message, a call names
 * parameter and controller directly, or XML is merged in. Controller messages then set the bound
 * parameters and notify the host, while learned changes and removals reach the settings later,
 * through an asynchronous update or the destructor. The map is compared as text, with controllers
 * in ascending order.
 */
#include "core/plugin/GlobalSettings.h"
#include "core/PyxMidiLearn.h"
#include "support/MallocCounter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// A bare processor holding plain float parameters (0..1, default 0) with the
// given IDs, in host order.
class ParameterHost : public juce::AudioProcessor
{
public:
    explicit ParameterHost (const juce::StringArray& ids)
    {
        for (const auto& id : ids)
            addParameter (new juce::AudioParameterFloat (juce::ParameterID { id, 1 }, id, juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
    }

    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // The unchecked cast holds because the constructor adds nothing but AudioParameterFloat. An
    // unknown ID records a failure and returns -1, which no value between 0 and 1 can equal.
    float valueOf (const juce::String& id) const
    {
        for (auto* parameter : getParameters())
            if (static_cast<juce::AudioParameterFloat*> (parameter)->getParameterID() == id)
                return parameter->getValue();

        ADD_FAILURE() << "no parameter " << id;
        return -1.0f;
    }
};

// Host notifications: (parameter index, normalised value) in arrival order.
struct HostNotifications : public juce::AudioProcessorListener
{
    HostNotifications() { changes.reserve (256); } // the allocation check runs with it listening

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;
};

struct ChangeCounter : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

struct Controller
{
    int number, value, channel = 1;
};

// Each controller is preceded by a note-on, so every buffer also checks that other message types
// are passed over. Positions rise by one per message: two controllers land on samples 1 and 3.
juce::MidiBuffer controllerMessages (std::initializer_list<Controller> controllers)
{
    juce::MidiBuffer midi;
    int position = 0;

    for (const auto& c : controllers)
    {
        midi.addEvent (juce::MidiMessage::noteOn (c.channel, 60, 0.5f), position++);
        midi.addEvent (juce::MidiMessage::controllerEvent (c.channel, c.number, c.value), position++);
    }

    return midi;
}

// The attributes of an element as "name=value" separated by spaces, in order.
juce::String describe (const juce::XmlElement& element)
{
    juce::StringArray attributes;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes.add (element.getAttributeName (i) + "=" + element.getAttributeValue (i));

    return attributes.joinIntoString (" ");
}

// Writes into a fresh element, so the text holds the map alone and emptied entries leave no trace.
juce::String describe (const PyxMidiLearn& learn)
{
    juce::XmlElement element (PyxMidiMap::elementName);
    learn.writeMapToXml (element);
    return describe (element);
}

// Indices follow this order: freqFilter0 is 0, macro1 is 2, outGain is 4 and p0 is 5. The forty p
// entries serve the long binding lists.
juce::StringArray hostParameterIds()
{
    juce::StringArray ids { "freqFilter0", "resFilter0", "macro1", "macro2", "outGain" };

    for (int i = 0; i < 40; ++i)
        ids.add ("p" + juce::String (i));

    return ids;
}

class MidiLearnTest : public ::testing::Test
{
protected:
    MidiLearnTest()
        : settingsFile (pyx::test::userSupportRoot().getNonexistentChildFile ("midi-learn", ".settings")),
          settings (std::make_unique<juce::PropertiesFile> (settingsFile, PluginProcessor::GlobalSettings::getOptions())),
          learn (makeLearn())
    {
        host.addListener (&notifications);
    }

    // The order matters. The learner saves a pending change into the settings as it is destroyed,
    // so the settings must still exist; the settings write unsaved changes to their file when
    // destroyed, so the file is deleted last.
    ~MidiLearnTest() override
    {
        host.removeListener (&notifications);
        learn.reset();
        settings.reset();
        settingsFile.deleteFile();
    }

    std::unique_ptr<PyxMidiLearn> makeLearn() { return std::make_unique<PyxMidiLearn> (host.getParameters(), *settings); }

    // Merges into the present map rather than replacing it. The attributes are raw XML text, so
    // values need their own quotes. A parse failure ends only this helper, not the calling test.
    void read (const juce::String& attributes)
    {
        auto element = juce::parseXML ("<PyxMidiMap " + attributes + "/>");
        ASSERT_NE (element, nullptr);
        learn->readMapFromXml (*element);
    }

    void arm (const juce::String& id) { learn->setArmedParameterId (id); }

    juce::File settingsFile;
    std::unique_ptr<juce::PropertiesFile> settings;
    ParameterHost host { hostParameterIds() };
    HostNotifications notifications;
    std::unique_ptr<PyxMidiLearn> learn;
};

TEST_F (MidiLearnTest, ParameterIdsFollowHostOrder)
{
    EXPECT_EQ (learn->getParameterIds(), hostParameterIds());
}

TEST_F (MidiLearnTest, ArmedParameterLearnsTheNextControllerThenFollowsIt)
{
    arm ("freqFilter0");
    EXPECT_EQ (learn->getArmedParameterId(), "freqFilter0");

    learn->processMidiControllers (controllerMessages ({ { 74, 10 } }));

    EXPECT_EQ (describe (*learn), "cc74=freqFilter0");
    EXPECT_EQ (learn->getArmedParameterId(), "");
    EXPECT_EQ (learn->getControllerForParameter ("freqFilter0"), 74);
    EXPECT_EQ (host.valueOf ("freqFilter0"), 0.0f) << "the learning message sets no value";

    // Sent on channel 5 after learning on channel 1, so the binding ignores the channel. 64/127 is
    // about 0.504.
    learn->processMidiControllers (controllerMessages ({ { 74, 64, 5 } }));

    EXPECT_EQ (host.valueOf ("freqFilter0"), 64.0f / 127.0f);
    ASSERT_EQ (notifications.changes.size(), 1u);
    EXPECT_EQ (notifications.changes[0], std::make_pair (0, 64.0f / 127.0f));
}

TEST_F (MidiLearnTest, LaterMessagesOfALearnedControllerInTheSameBlockApply)
{
    arm ("outGain");
    // The first message is used up by learning; the second, 127, is applied in the same pass and
    // gives 1.0.
    learn->processMidiControllers (controllerMessages ({ { 7, 1 }, { 7, 127 } }));

    EXPECT_EQ (host.valueOf ("outGain"), 1.0f);
}

TEST_F (MidiLearnTest, ControllerValueReachesEveryBoundParameterAndTheHost)
{
    learn->learnControllerForArmedParameter ("macro1", 1);
    learn->learnControllerForArmedParameter ("macro2", 1);
    learn->learnControllerForArmedParameter ("outGain", 2);
    // An identifier that no parameter carries keeps its place in the list and is written as empty
    // text, hence the leading semicolon in the expected map.
    read ("cc3=\"nowhere;resFilter0\"");

    EXPECT_EQ (describe (*learn), "cc1=macro1;macro2 cc2=outGain cc3=;resFilter0");

    learn->processMidiControllers (controllerMessages ({ { 1, 127 }, { 3, 32 } }));

    EXPECT_EQ (host.valueOf ("macro1"), 1.0f);
    EXPECT_EQ (host.valueOf ("macro2"), 1.0f);
    EXPECT_EQ (host.valueOf ("resFilter0"), 32.0f / 127.0f);
    EXPECT_EQ (host.valueOf ("outGain"), 0.0f);

    // Indices 2 and 3 are macro1 and macro2 in bound order, then 1 is resFilter0 from the later
    // message. Controller 2 was not sent, so outGain is absent.
    const std::vector<std::pair<int, float>> expected { { 2, 1.0f }, { 3, 1.0f }, { 1, 32.0f / 127.0f } };
    EXPECT_EQ (notifications.changes, expected) << "bound order, the unknown identifier skipped";
}

TEST_F (MidiLearnTest, LongBindingListsApplyToEveryParameter)
{
    juce::StringArray all;

    for (int i = 0; i < 40; ++i)
        all.add ("p" + juce::String (i));

    read ("cc20=\"" + all.joinIntoString (";") + "\"");
    learn->processMidiControllers (controllerMessages ({ { 20, 127 } }));

    for (const auto& id : all)
        EXPECT_EQ (host.valueOf (id), 1.0f) << id;

    EXPECT_EQ (notifications.changes.size(), 40u);
}

TEST_F (MidiLearnTest, RelearningMovesTheBindingButAReloadedMapKeepsBoth)
{
    learn->learnControllerForArmedParameter ("freqFilter0", 1);
    learn->learnControllerForArmedParameter ("freqFilter0", 2);
    EXPECT_EQ (describe (*learn), "cc2=freqFilter0");

    learn->learnControllerForArmedParameter ("freqFilter0", 1);
    learn->handleUpdateNowIfNeeded();

    // The next run starts from the saved map and has learned nothing yet.
    learn = makeLearn();
    learn->readMapFromSettings();
    EXPECT_EQ (describe (*learn), "cc1=freqFilter0");

    // The reloaded learner does not know that cc1 was learned, so it adds cc2 and leaves the
    // binding from the map alone.
    learn->learnControllerForArmedParameter ("freqFilter0", 2);
    EXPECT_EQ (describe (*learn), "cc1=freqFilter0 cc2=freqFilter0");
}

TEST_F (MidiLearnTest, RemovalUnbindsOnlyTheLowestController)
{
    // Removal goes by controller number and not by the order read: cc3 is emptied first although
    // cc9 comes first here, and the second call finds cc9.
    read ("cc9=\"freqFilter0;macro1\" cc3=\"freqFilter0\"");

    learn->removeParameterMapping ("freqFilter0");
    EXPECT_EQ (describe (*learn), "cc9=freqFilter0;macro1");
    EXPECT_EQ (learn->getControllerForParameter ("freqFilter0"), 9);

    learn->removeParameterMapping ("freqFilter0");
    learn->removeParameterMapping ("macro1");
    EXPECT_EQ (learn->getControllerForParameter ("freqFilter0"), -1);

    // The emptied entries stay and take their attributes out of a stored map.
    juce::XmlElement element (PyxMidiMap::elementName);
    element.setAttribute ("cc3", "old");
    element.setAttribute ("cc9", "old");
    // The map has no entry for controller 50, so writing leaves this attribute alone, unlike cc3
    // and cc9, whose emptied entries erase theirs.
    element.setAttribute ("cc50", "untouched");
    learn->writeMapToXml (element);
    EXPECT_EQ (describe (element), "cc50=untouched");
}

TEST_F (MidiLearnTest, RemovingAnUnboundParameterStillSavesAndAnnounces)
{
    ChangeCounter changes;
    learn->addChangeListener (&changes);

    learn->removeParameterMapping ("outGain");
    EXPECT_TRUE (learn->isUpdatePending());

    learn->dispatchPendingMessages();
    EXPECT_EQ (changes.count, 1);
    // The counter is a local and dies before the fixture's learner, so it has to unregister here.
    learn->removeChangeListener (&changes);
}

TEST_F (MidiLearnTest, StoredFormRoundTrips)
{
    learn->learnControllerForArmedParameter ("macro2", 0);
    learn->learnControllerForArmedParameter ("freqFilter0", 127);
    learn->learnControllerForArmedParameter ("resFilter0", 127);
    learn->learnControllerForArmedParameter ("missing", 64);

    const auto written = describe (*learn);
    EXPECT_EQ (written, "cc0=macro2 cc64= cc127=freqFilter0;resFilter0");

    juce::XmlElement element (PyxMidiMap::elementName);
    learn->writeMapToXml (element);
    auto reloaded = makeLearn();
    reloaded->readMapFromXml (element);

    // An identifier no parameter carries comes back as an empty entry: it is
    // written as empty text, which names nothing.
    EXPECT_EQ (describe (*reloaded), "cc0=macro2 cc127=freqFilter0;resFilter0");
}

TEST_F (MidiLearnTest, ReadingMergesValidAttributesAndSkipsMalformedOnes)
{
    learn->learnControllerForArmedParameter ("macro1", 12);
    learn->learnControllerForArmedParameter ("macro2", 30);
    learn->learnControllerForArmedParameter ("outGain", 0);

    struct Case
    {
        const char* attribute;
        const char* expectedMap;
    };

    // Each valid attribute replaces the list of its own controller and leaves the others, even
    // when they name the same parameter. Empty pieces between semicolons vanish; a list with no
    // names empties the entry, while an unknown name leaves cc30 present with empty text. The
    // number comes from the digits in the name, so cc5x is 5 and c1c6 is 16. CC5 and cc-1 are
    // ignored, as are numbers above 127 and names without digits.
    const Case cases[] = {
        { "",                         "cc0=outGain cc12=macro1 cc30=macro2" },
        { "cc12=\";;\"",              "cc0=outGain cc30=macro2" },
        { "cc12=\"\"",                "cc0=outGain cc30=macro2" },
        { "cc30=\"resFilter0;macro1\"", "cc0=outGain cc12=macro1 cc30=resFilter0;macro1" },
        { "cc30=\"unknown\"",         "cc0=outGain cc12=macro1 cc30=" },
        { "cc30=\"macro1;;macro2;\"", "cc0=outGain cc12=macro1 cc30=macro1;macro2" },
        { "cc5x=\"macro1\"",          "cc0=outGain cc5=macro1 cc12=macro1 cc30=macro2" },
        { "c1c6=\"macro1\"",          "cc0=outGain cc12=macro1 cc16=macro1 cc30=macro2" },
        { "cc128=\"macro1\"",         "cc0=outGain cc12=macro1 cc30=macro2" },
        { "cc99999999999=\"macro1\"", "cc0=outGain cc12=macro1 cc30=macro2" },
        { "cc-1=\"macro1\"",          "cc0=outGain cc12=macro1 cc30=macro2" },
        { "CC5=\"macro1\"",           "cc0=outGain cc12=macro1 cc30=macro2" },
        { "version=\"2\"",            "cc0=outGain cc12=macro1 cc30=macro2" },
        { "cc=\"macro1\"",            "cc0=outGain cc12=macro1 cc30=macro2" },
    };

    const auto before = [this]
    {
        juce::XmlElement element (PyxMidiMap::elementName);
        learn->writeMapToXml (element);
        return element;
    }();

    for (const auto& c : cases)
    {
        // Each case starts from the same map, so one case's merge cannot affect the next.
        learn = makeLearn();
        learn->readMapFromXml (before);
        read (c.attribute);
        EXPECT_EQ (describe (*learn), c.expectedMap) << c.attribute;
    }
}

TEST_F (MidiLearnTest, MapReachesTheSettingsOnlyThroughTheAsyncUpdate)
{
    learn->learnControllerForArmedParameter ("freqFilter0", 74);
    EXPECT_FALSE (settings->containsKey (PyxMidiLearn::settingsKey));
    EXPECT_TRUE (learn->isUpdatePending());

    learn->handleUpdateNowIfNeeded();

    // Uses the literal key, so a change to the constant's text fails here instead of silently
    // losing stored maps.
    const auto stored = settings->getXmlValue ("MIDIMAP");
    ASSERT_NE (stored, nullptr);
    EXPECT_TRUE (stored->hasTagName (PyxMidiMap::elementName));
    EXPECT_EQ (describe (*stored), "cc74=freqFilter0");

    read ("cc1=\"macro1\"");
    EXPECT_FALSE (learn->isUpdatePending()) << "reading a map saves nothing";
}

TEST_F (MidiLearnTest, DestroyingSavesAnUnsavedChange)
{
    learn->learnControllerForArmedParameter ("freqFilter0", 74);
    // No update has run since the learning, so the key can only come from the destructor.
    learn.reset();

    EXPECT_TRUE (settings->containsKey (PyxMidiLearn::settingsKey));
}

TEST_F (MidiLearnTest, ControllerPassAllocatesNothing)
{
    read ("cc1=\"macro1;macro2\" cc2=\"outGain\"");
    learn->learnControllerForArmedParameter ("freqFilter0", 3); // learned before: relearning removes first

    // The buffers are built here because filling them allocates. Controller 9 is bound to nothing
    // and covers that path.
    const auto applying = controllerMessages ({ { 1, 100 }, { 2, 50 }, { 9, 1 } });
    const auto learning = controllerMessages ({ { 2, 20 } });

    // Controller 2 starts with outGain; resFilter0 is appended, freqFilter0 moves over from
    // controller 3, and outGain, already there, is not added twice. This gives the final text.
    for (const auto& id : { "resFilter0", "freqFilter0", "outGain" })
    {
        arm (id);

        const auto [allocations, deallocations] = [&]
        {
            // Counts are read while the counter is still in scope. Frees are checked too, as
            // returning memory can block the audio thread just like taking it.
            pyx::test::ScopedMallocCounter counter;
            learn->processMidiControllers (learning);
            learn->processMidiControllers (applying);
            return std::make_pair (counter.getCalls(), counter.getFrees());
        }();

        EXPECT_EQ (allocations, 0u) << id;
        EXPECT_EQ (deallocations, 0u) << id;
    }

    EXPECT_EQ (describe (*learn), "cc1=macro1;macro2 cc2=outGain;resFilter0;freqFilter0");
}

TEST_F (MidiLearnTest, MessageThreadEditsWhileTheAudioThreadRuns)
{
    const auto block = controllerMessages ({ { 1, 90 }, { 2, 30 }, { 3, 127 } });
    std::atomic<bool> running { true };

    std::thread audio ([&]
    {
        while (running)
            learn->processMidiControllers (block);
    });

    // Edits from this thread lengthen, move and clear the lists that the other thread is reading,
    // so the learner must guard its map without outside help.
    for (int round = 0; round < 300; ++round)
    {
        read ("cc1=\"p0;p1;p2;p3;p4;p5;p6;p7;p8;p9;p10;p11;p12;p13;p14;p15;p16;p17;p18;p19;p20;p21;p22;p23;p24;p25;p26;p27;p28;p29;p30;p31;p32;p33\" cc2=\"macro1\"");
        // The audio thread takes the armed parameter with the next controller it handles, so
        // learning races with the edits below.
        arm (round % 2 == 0 ? "macro2" : "outGain");
        learn->learnControllerForArmedParameter ("resFilter0", 3);
        learn->removeParameterMapping ("p0");
        read ("cc1=\"\" cc3=\"\"");
        describe (*learn);
    }

    running = false;
    audio.join();

    // p1 was bound to controller 1 alone and was never armed, so the last clearing read leaves it
    // with no controller.
    EXPECT_EQ (learn->getControllerForParameter ("p1"), -1);
}
} // namespace
