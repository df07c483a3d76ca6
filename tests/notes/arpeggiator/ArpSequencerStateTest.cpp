/*
 * Checks how an ArpSequencer writes its pattern, parameters and step values into XML and reads
 * them back, from a host state as well as from a preset file. Most tests edit or hand-write a
 * source, load it into a fresh ArpTestRig and compare an ArpSnapshot taken before with one taken
 * after. Hand-written XML covers what a saved state would not contain: notes outside the grid,
 * values out of range, foreign names and very long attribute lists. The loaded step values are
 * read both from the modulation tree, which is what gets saved, and from the atomics that are
 * played.
 */
#include "support/ArpTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using pyx::test::ArpSnapshot;
using pyx::test::ArpTestRig;
using pyx::test::editEverything;

// Saves below a "PYX2" root made here, since saveState adds its elements to a root that the caller
// owns.
std::unique_ptr<juce::XmlElement> stateOf (const ArpSequencer& arp)
{
    auto root = std::make_unique<juce::XmlElement> ("PYX2");
    arp.saveState (*root);
    return root;
}
} // namespace

TEST (ArpSequencerState, PatternParametersAndLanesRoundTripThroughTheStateAndAPresetFile)
{
    ArpTestRig source;
    editEverything (source.arp);
    const ArpSnapshot edited (source.arp);

    const auto state = stateOf (source.arp);
    juce::StringArray tags;
    for (const auto* child : state->getChildIterator())
        tags.add (child->getTagName());
    // Compares the order of the elements too, not just their presence.
    EXPECT_EQ (tags, juce::StringArray ({ "ArpPreset", "NoteEntries", "Parameters", "modulationDataTree" }));
    // The attribute holds 90 bpm itself. A normalised value on the range 20 to 240 would be (90 -
    // 20) / 220, about 0.318.
    EXPECT_NEAR (state->getChildByName ("Parameters")->getDoubleAttribute ("arp_bpm"), 90.0, 1.0e-3) << "real values";

    ArpTestRig fromState;
    fromState.arp.loadState (*state, false);
    EXPECT_TRUE (ArpSnapshot (fromState.arp) == edited);
    // A cell holds the length of the note that starts there, 0 for none. Step 63 is the last one,
    // so a length of 4 reaches past the grid's end and still has to survive the round trip.
    EXPECT_EQ (fromState.arp.noteModel.getCell (63, NoteModel::rowOf (3, 0)), 4);
    EXPECT_EQ (fromState.arp.flushRequest.load(), 1) << "the next block silences the old pattern";

    const auto file = source.arp.arpPresetsFolder.getChildFile ("Bass/Walk.xml");
    ASSERT_TRUE (source.arp.writePresetFile (file));
    // A preset file has its own root name, unlike the "PYX2" root of a state, and the declaration
    // is followed by CRLF line ends and an empty line.
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PYXv2Arp>"))
        << file.loadFileAsString().substring (0, 60);

    ArpTestRig fromFile;
    // The lock holds back states that come with a project or a sound. A preset file picked for the
    // arpeggiator itself still loads.
    fromFile.arp.setLocked (true);
    fromFile.arp.loadPresetFile (file);
    EXPECT_TRUE (ArpSnapshot (fromFile.arp) == edited) << "a chosen preset loads through the lock";
    // The path is stored relative to the presets folder and with a forward slash, so it can be
    // resolved on a machine where that folder lies elsewhere.
    EXPECT_EQ (stateOf (fromFile.arp)->getChildByName ("ArpPreset")->getStringAttribute ("PresetFile"), "Bass/Walk.xml");

    const auto notAPreset = file.getSiblingFile ("Sound.xml");
    // The empty NoteEntries element would clear the pattern if the root name were not checked
    // first.
    notAPreset.replaceWithText ("<PYX2><NoteEntries/></PYX2>");
    fromFile.arp.loadPresetFile (notAPreset);
    EXPECT_TRUE (ArpSnapshot (fromFile.arp) == edited) << "another document loads nothing";
    // The path follows the chosen file although nothing was loaded from it.
    EXPECT_EQ (fromFile.arp.presetPath, notAPreset);
    // Sound.xml is a sibling of Walk.xml, so deleting the folder removes both files.
    file.getParentDirectory().deleteRecursively();
}

TEST (ArpSequencerState, ALockedArpeggiatorIgnoresStatesAndItsParametersStayOutOfTheirLoad)
{
    ArpTestRig source;
    editEverything (source.arp);
    const auto state = stateOf (source.arp);

    ArpTestRig locked;
    const ArpSnapshot before (locked.arp);
    locked.arp.setLocked (true);
    locked.arp.loadState (*state, false);

    EXPECT_TRUE (ArpSnapshot (locked.arp) == before);
    // The flag on the parameters is checked separately, because loadState here runs without the
    // processor around it, which loads parameters of its own.
    for (const auto* parameter : locked.arp.parameters)
        EXPECT_TRUE (parameter->keepOnStateLoad) << parameter->getParameterID();

    // The same state changes the sequencer once it is unlocked. Without this the equality above
    // would also hold for a state that has nothing to load.
    locked.arp.setLocked (false);
    locked.arp.loadState (*state, false);
    EXPECT_FALSE (ArpSnapshot (locked.arp) == before);
}

TEST (ArpSequencerState, StoredNotesWithoutACellAreLeftOutAndMissingElementsTakeDefaults)
{
    ArpTestRig rig;
    // Editing first moves the sequencer away from its defaults, so that values kept and values
    // reset can be told apart after the load.
    editEverything (rig.arp);
    // The first five notes each break one limit: step 64 and step -1 lie outside 0 to 63, pitch 6
    // outside rows 0 to 5, octave 2 outside -1 to 1, and length 0 is no note. The last one is
    // valid, and "arp_unknown" names no parameter.
    const auto state = juce::parseXML (R"(<PYX2>
        <NoteEntries>
          <note step="64" pitch="0" octave="0" length="1"/>
          <note step="-1" pitch="0" octave="0" length="1"/>
          <note step="3" pitch="6" octave="0" length="1"/>
          <note step="3" pitch="0" octave="2" length="1"/>
          <note step="3" pitch="0" octave="0" length="0"/>
          <note step="7" pitch="2" octave="-1" length="3"/>
        </NoteEntries>
        <Parameters arp_bpm="100" arp_unknown="5"/>
      </PYX2>)");
    ASSERT_NE (state, nullptr);

    // Despite its name this keeps the values of the whole parameter list, not just the tempo.
    const auto bpmBefore = ArpSnapshot (rig.arp).values;
    rig.arp.loadState (*state, false);
    const ArpSnapshot loaded (rig.arp);

    ASSERT_EQ (loaded.notes.size(), 1);
    EXPECT_EQ (rig.arp.noteModel.getCell (7, NoteModel::rowOf (2, -1)), 3);
    EXPECT_EQ (rig.arp.noteModel.getCell (3, NoteModel::rowOf (0, 0)), 0);

    auto expectedValues = bpmBefore;
    // Index 6 is the tempo in the order of registration. Parameters that the element does not
    // mention keep their edited values, whereas the notes and step values are replaced.
    expectedValues[6] = 100.0f;
    for (size_t i = 0; i < expectedValues.size(); ++i)
        EXPECT_NEAR (loaded.values[i], expectedValues[i], 1.0e-3f) << "only the stored parameter changes: " << i;

    EXPECT_FLOAT_EQ (loaded.steps[5][0], 100.0f / 127.0f) << "no step data: velocities and lanes reset";
    EXPECT_EQ (loaded.steps[2][1], 0.0f);
}

TEST (ArpSequencerState, TheStoredPresetPathIsReadBelowThisMachinesPresetsFolder)
{
    ArpTestRig rig;

    struct Case
    {
        const char* stored;
        juce::File expected;
    };

    const Case cases[] = {
        { "Bass/Walk.xml", rig.arp.arpPresetsFolder.getChildFile ("Bass/Walk.xml") },
        { "", juce::File() }, // no preset, not the folder itself
        { "/elsewhere/Lead.xml", juce::File ("/elsewhere/Lead.xml") },
    };

    for (const auto& c : cases)
    {
        // A new root for each case, while the rig is shared, so every path has to replace the one
        // read before it.
        juce::XmlElement root ("PYX2");
        root.createNewChildElement ("ArpPreset")->setAttribute ("PresetFile", c.stored);
        rig.arp.readPresetPath (root);
        EXPECT_EQ (rig.arp.presetPath, c.expected) << c.stored;
    }

    // The last case left /elsewhere/Lead.xml in presetPath; a state without the element has to
    // clear it.
    rig.arp.readPresetPath (juce::XmlElement ("PYX2"));
    EXPECT_EQ (rig.arp.presetPath, juce::File());
}

TEST (ArpSequencerState, StoredStepValuesArePlayedHeldInsideTheirRange)
{
    constexpr int velocity = 2;
    constexpr float defaultVelocity = ArpSequencer::defaultVelocity;

    struct Case
    {
        int child, step;
        const char* stored;
        float expected;
    };

    // Finite values are clamped to 0 to 1, while nan and inf take the default, which is 0 for a
    // lane. The order matters for 1e39: it is finite as a double but infinite as a float, so
    // narrowing it before the clamp would give the default instead of 1.
    const Case cases[] = {
        { velocity, 0, "2e7", 1.0f }, // beyond what the velocity byte's conversion holds
        { velocity, 1, "1e39", 1.0f }, // beyond a float
        { velocity, 2, "-3", 0.0f },
        { velocity, 3, "nan", defaultVelocity },
        { velocity, 4, "inf", defaultVelocity },
        { velocity, 5, "0.5", 0.5f },
        { 0, 0, "1e30", 1.0f },
        { 0, 1, "-0.25", 0.0f },
        { 0, 2, "0.125", 0.125f },
        { 1, 0, "inf", 0.0f },
        { 1, 1, "-1e39", 0.0f },
        { 1, 2, "1.5", 1.0f },
    };

    // Each string starts as an element name and collects attributes, for example modData0
    // step0="1e30" step1="-0.25". The angle brackets are added when the document is put together.
    juce::String children[3] = { "modData0", "modData1", "velocityData" };
    for (const auto& c : cases)
        children[c.child] << " step" << c.step << "=\"" << c.stored << "\"";

    const auto state = juce::parseXML ("<PYX2><NoteEntries><note step=\"0\" pitch=\"0\" octave=\"0\" length=\"1\"/></NoteEntries>"
                                       "<modulationDataTree><" + children[0] + "/><" + children[1] + "/><" + children[2]
                                       + "/></modulationDataTree></PYX2>");
    ASSERT_NE (state, nullptr);

    ArpTestRig rig;
    rig.arp.loadState (*state, false);

    for (const auto& c : cases)
    {
        // Both branches name atomics of one type, so this binds a reference to the element; an
        // atomic cannot be copied.
        const auto& played = c.child == velocity ? rig.arp.velocities[(size_t) c.step]
                                                 : rig.arp.getLane (c.child)->values[(size_t) c.step];
        EXPECT_FLOAT_EQ (played.load(), c.expected) << c.child << ": " << c.stored;
        EXPECT_FLOAT_EQ ((float) rig.arp.modulationDataTree.getChild (c.child)["step" + juce::String (c.step)], c.expected)
            << "saved as read: " << c.child << ": " << c.stored;
    }

    rig.runFreeWithRetrigger (120.0f);
    juce::MidiBuffer key;
    key.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    const auto events = rig.play (key, ArpTestRig::blockSize);
    const auto on = std::find_if (events.begin(), events.end(), [] (const auto& e) { return e.message.isNoteOn(); });
    ASSERT_NE (on, events.end());
    // The stored 2e7 was held at 1.0, which is byte 127. The key's own velocity of 0.8 would have
    // given 102.
    EXPECT_EQ (on->message.getVelocity(), 127) << "step 0 plays the loudest velocity";
    EXPECT_FLOAT_EQ (rig.arp.getLane (0)->currentValue.load(), 1.0f) << "and lane 1 at its top";
}

// Every stored attribute is read once: long lanes and a long parameter list
// load in time in proportion to their length, and the lanes keep their own
// steps only.
TEST (ArpSequencerState, LongStoredLanesAndParametersLoadAndSaveQuicklyWithTheLanesOwnStepsOnly)
{
    constexpr int storedSteps = 100000;
    // Whole thousandths, so three decimals in the text lose nothing. A lane's own values reach at
    // most 3 * 63 / 1000 = 0.189, and a foreign 0.9 that slips into a step therefore stands out.
    const auto storedValue = [] (int child, int step) { return step < ArpSequencer::numSteps ? (child + 1) * step / 1000.0 : 0.9; };

    juce::MemoryOutputStream text;
    text << "<PYX2><modulationDataTree>";
    const char* const children[] = { "modData0", "modData1", "velocityData" };

    for (int child = 0; child < 3; ++child)
    {
        text << "<" << children[child];
        // With steps 63 to 0 at the end, a search by name would walk past 99936 foreign attributes
        // for each step, since an XmlElement keeps its attributes in a list.
        for (int step = storedSteps; --step >= 0;) // the lane's own steps last
            text << " step" << step << "=\"" << juce::String (storedValue (child, step), 3) << "\"";
        // Names that come close to a step's name: "step05" must not count as step 5, nor "xstep3"
        // as step 3.
        text << " xstep3=\"0.9\" step05=\"0.9\" step-1=\"0.9\" other=\"0.9\"/>";
    }

    text << "</modulationDataTree><Parameters";
    for (int i = 0; i < storedSteps; ++i)
        text << " other" << i << "=\"1\"";
    text << " arp_bpm=\"90\"/></PYX2>";
    const auto state = juce::parseXML (text.toString());
    ASSERT_NE (state, nullptr);

    ArpTestRig rig;
    // The clock starts after the parsing, so the limit covers just loading and saving.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    rig.arp.loadState (*state, false);
    const auto saved = stateOf (rig.arp);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0) << "load and save";

    const auto* savedSteps = saved->getChildByName ("modulationDataTree");
    ASSERT_NE (savedSteps, nullptr);

    for (int child = 0; child < 3; ++child)
    {
        const auto* lane = savedSteps->getChildElement (child);
        ASSERT_NE (lane, nullptr);
        ASSERT_EQ (lane->getNumAttributes(), ArpSequencer::numSteps) << children[child];

        for (int step = 0; step < ArpSequencer::numSteps; ++step)
        {
            // The 64 steps are saved in ascending order, although the text stored them in
            // descending order.
            EXPECT_EQ (lane->getAttributeName (step), "step" + juce::String (step));
            EXPECT_FLOAT_EQ ((float) lane->getDoubleAttribute ("step" + juce::String (step)), (float) storedValue (child, step));
        }
    }

    EXPECT_FLOAT_EQ (rig.arp.getLane (0)->values[3].load(), (float) storedValue (0, 3)) << "no other name reaches a step";
    EXPECT_FLOAT_EQ (rig.arp.velocities[5].load(), (float) storedValue (2, 5));
    EXPECT_NEAR (rig.arp.bpm->getRealValue(), 90.0f, 1.0e-3f);
}
