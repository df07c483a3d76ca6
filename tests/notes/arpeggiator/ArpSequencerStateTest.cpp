#include "support/ArpTestRig.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::ArpSnapshot;
using pyx::test::ArpTestRig;
using pyx::test::editEverything;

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
    EXPECT_EQ (tags, juce::StringArray ({ "ArpPreset", "NoteEntries", "Parameters", "modulationDataTree" }));
    EXPECT_NEAR (state->getChildByName ("Parameters")->getDoubleAttribute ("arp_bpm"), 90.0, 1.0e-3) << "real values";

    ArpTestRig fromState;
    fromState.arp.loadState (*state, false);
    EXPECT_TRUE (ArpSnapshot (fromState.arp) == edited);
    EXPECT_EQ (fromState.arp.noteModel.getCell (63, NoteModel::rowOf (3, 0)), 4);
    EXPECT_EQ (fromState.arp.flushRequest.load(), 1) << "the next block silences the old pattern";

    const auto file = source.arp.arpPresetsFolder.getChildFile ("Bass/Walk.xml");
    ASSERT_TRUE (source.arp.writePresetFile (file));
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PYXv2Arp>"))
        << file.loadFileAsString().substring (0, 60);

    ArpTestRig fromFile;
    fromFile.arp.setLocked (true);
    fromFile.arp.loadPresetFile (file);
    EXPECT_TRUE (ArpSnapshot (fromFile.arp) == edited) << "a chosen preset loads through the lock";
    EXPECT_EQ (stateOf (fromFile.arp)->getChildByName ("ArpPreset")->getStringAttribute ("PresetFile"), "Bass/Walk.xml");

    const auto notAPreset = file.getSiblingFile ("Sound.xml");
    notAPreset.replaceWithText ("<PYX2><NoteEntries/></PYX2>");
    fromFile.arp.loadPresetFile (notAPreset);
    EXPECT_TRUE (ArpSnapshot (fromFile.arp) == edited) << "another document loads nothing";
    EXPECT_EQ (fromFile.arp.presetPath, notAPreset);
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
    for (const auto* parameter : locked.arp.parameters)
        EXPECT_TRUE (parameter->keepOnStateLoad) << parameter->getParameterID();

    locked.arp.setLocked (false);
    locked.arp.loadState (*state, false);
    EXPECT_FALSE (ArpSnapshot (locked.arp) == before);
}

TEST (ArpSequencerState, StoredNotesWithoutACellAreLeftOutAndMissingElementsTakeDefaults)
{
    ArpTestRig rig;
    editEverything (rig.arp);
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

    const auto bpmBefore = ArpSnapshot (rig.arp).values;
    rig.arp.loadState (*state, false);
    const ArpSnapshot loaded (rig.arp);

    ASSERT_EQ (loaded.notes.size(), 1);
    EXPECT_EQ (rig.arp.noteModel.getCell (7, NoteModel::rowOf (2, -1)), 3);
    EXPECT_EQ (rig.arp.noteModel.getCell (3, NoteModel::rowOf (0, 0)), 0);

    auto expectedValues = bpmBefore;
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
        juce::XmlElement root ("PYX2");
        root.createNewChildElement ("ArpPreset")->setAttribute ("PresetFile", c.stored);
        rig.arp.readPresetPath (root);
        EXPECT_EQ (rig.arp.presetPath, c.expected) << c.stored;
    }

    rig.arp.readPresetPath (juce::XmlElement ("PYX2"));
    EXPECT_EQ (rig.arp.presetPath, juce::File());
}
