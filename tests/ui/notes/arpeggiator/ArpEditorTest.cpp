#include "ui/notes/arpeggiator/ArpEditor.h"

#include "support/ArpTestRig.h"
#include "support/MallocCounter.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
juce::String notesText (const NoteModel& model)
{
    juce::StringArray notes;
    for (const auto& n : model.tree)
        notes.add (n["step"].toString() + "/" + n["pitch"].toString() + "/" + n["octave"].toString() + "/"
                   + n["length"].toString());
    notes.sort (true);
    return notes.joinIntoString (" ");
}

struct ArpEditorTest : public ::testing::Test
{
    ~ArpEditorTest() override { folder.deleteRecursively (false); }

    pyx::test::ArpTestRig rig;
    ArpSequencer& arp = rig.arp;
    juce::TemporaryFile tempFolder;
    juce::File folder = tempFolder.getFile();
    ArpEditor editor { arp, folder };

    juce::ValueTree lane (int index) { return arp.modulationDataTree.getChild (index); }
};

TEST_F (ArpEditorTest, PastingABarCopiesItsNotesAndLaneSteps)
{
    arp.noteModel.addNote (3, 5, 1, 2);
    arp.noteModel.addNote (20, 1, 0, 1);
    arp.noteModel.addNote (33, 2, 0, 1); // bar 3, emptied by the paste
    for (int i = 0; i < 3; ++i)
        lane (i).setProperty ("step7", 0.25 + i * 0.25, nullptr);

    editor.copyBar (0);
    EXPECT_TRUE (editor.copyButtons[0]->getToggleState());
    editor.pasteBar (2);

    EXPECT_FALSE (editor.copyButtons[0]->getToggleState());
    EXPECT_EQ (notesText (arp.noteModel), "20/1/0/1 3/5/1/2 35/5/1/2");
    EXPECT_EQ (arp.noteModel.getCell (35, NoteModel::rowOf (5, 1)), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ ((float) lane (i)["step39"], 0.25f + i * 0.25f) << i;

    // onto itself: unchanged
    editor.copyBar (1);
    editor.pasteBar (1);
    EXPECT_EQ (notesText (arp.noteModel), "20/1/0/1 3/5/1/2 35/5/1/2");
}

TEST_F (ArpEditorTest, CopyFirstHalfAndClearWorkOnTheShownBar)
{
    arp.noteModel.addNote (16, 0, 0, 1);
    arp.noteModel.addNote (23, 0, 1, 3);
    arp.noteModel.addNote (26, 4, 0, 1); // replaced
    arp.noteModel.addNote (2, 0, 0, 1);  // another bar
    lane (0).setProperty ("step16", 0.5, nullptr);

    editor.showBar (1);
    editor.copyFirstHalf();
    EXPECT_EQ (notesText (arp.noteModel), "16/0/0/1 2/0/0/1 23/0/1/3 24/0/0/1 31/0/1/3");
    EXPECT_EQ ((float) lane (0)["step24"], 0.0f);

    editor.setView (ArpEditor::octavePlus);
    editor.clearShownBar();
    EXPECT_EQ (notesText (arp.noteModel), "16/0/0/1 2/0/0/1 24/0/0/1");
    EXPECT_EQ (arp.noteModel.getCell (23, NoteModel::rowOf (0, 1)), 0);

    editor.setView (ArpEditor::velocityLane);
    lane (2).setProperty ("step20", 0.1, nullptr);
    editor.clearShownBar();
    EXPECT_FLOAT_EQ ((float) lane (2)["step20"], ArpSequencer::defaultVelocity);
    EXPECT_FALSE (editor.matrixViewport.isVisible());
    EXPECT_TRUE (editor.velocitySliders.isVisible());
}

TEST_F (ArpEditorTest, TheLockStartsFromTheEngineAndSetsIt)
{
    arp.setLocked (true);
    ArpEditor reopened (arp, folder);
    EXPECT_TRUE (reopened.lockButton.getToggleState());

    reopened.lockButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    EXPECT_FALSE (arp.locked);
}

TEST_F (ArpEditorTest, ASequenceLengthFromAnotherThreadReachesTheGridOnTheMessageThread)
{
    ASSERT_EQ (editor.noteGrid.sequenceLength, 16);
    std::size_t calls = 1;
    std::thread audio ([this, &calls] {
        pyx::test::ScopedMallocCounter counter;
        arp.seqLength->setValueNotifyingHost (arp.seqLength->realToNormalised (20.0f));
        calls = counter.getCalls();
    });
    audio.join();

    EXPECT_EQ (calls, 0u);
    EXPECT_EQ (editor.noteGrid.sequenceLength, 16);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return editor.noteGrid.sequenceLength == 20; }, 500));
}

TEST_F (ArpEditorTest, TheStepMarkerShowsThePlayingStepOfTheShownBar)
{
    arp.currentStep = 18;
    arp.sendSynchronousChangeMessage();
    EXPECT_EQ (editor.currentStepMarker.getStep(), 18);

    editor.showBar (1);
    EXPECT_EQ (editor.currentStepMarker.getStep(), 2);
}

TEST_F (ArpEditorTest, PresetsAreListedSavedAndFollowed)
{
    folder.createDirectory();
    arp.noteModel.addNote (5, 1, 0, 2);
    editor.saveAsChosen (folder.getChildFile ("Mine.xml"));
    EXPECT_EQ (editor.presetList.getText(), "MINE");

    EXPECT_EQ (arp.presetPath, folder.getChildFile ("Mine.xml")); // loaded back

    arp.noteModel.clearRange (0, 64);
    editor.presetList.setSelectedId (0, juce::dontSendNotification);
    editor.presetList.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (notesText (arp.noteModel), "5/1/0/2");

    arp.presetPath = folder.getChildFile ("elsewhere.xml");
    arp.presetChangeBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (editor.presetList.getSelectedId(), 0);
}

TEST_F (ArpEditorTest, TheSkinLayoutSetsTheGridAndStopsAtAnUnnamedEntry)
{
    folder.createDirectory();
    const auto file = folder.getChildFile ("layout.xml");
    file.replaceWithText ("<arpSequencerlayout>"
                          "<comp name=\"noteMatrix\" noteWidth=\"30\" noteHeight=\"12\" horizontalGap=\"2\" verticalGap=\"1\"/>"
                          "<comp name=\"noteOrder\" textcolour=\"ff283d54\" x=\"10\" y=\"20\" w=\"30\" h=\"40\"/>"
                          "<comp/>"
                          "<comp name=\"clearButton\" x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>"
                          "</arpSequencerlayout>");
    const auto clearBounds = editor.clearButton.getBounds();

    editor.applySkinLayout (file, false, 1.0f);

    EXPECT_EQ (editor.noteGrid.getWidth(), 2048);
    EXPECT_EQ (editor.noteGrid.getHeight(), 234);
    EXPECT_EQ (editor.matrixViewport.getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (editor.noteOrderBox->getBounds(), juce::Rectangle<int> (10, 20, 30, 40));
    EXPECT_EQ (editor.noteOrderBox->findColour (juce::Label::textColourId), juce::Colour (0xff283d54));
    EXPECT_EQ (editor.clearButton.getBounds(), clearBounds);

    file.replaceWithText ("<skin><comp name=\"noteMatrix\" noteWidth=\"1\" noteHeight=\"1\"/></skin>");
    editor.applySkinLayout (file, false, 1.0f);
    EXPECT_EQ (editor.noteGrid.getWidth(), 2048);
}
} // namespace
