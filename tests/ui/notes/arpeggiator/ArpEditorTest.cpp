/*
 * Drives an ArpEditor built over a real plugin instance and checks both directions: edits must
 * reach the note model, the modulation lanes and the shared matrix tree, and engine changes must
 * come back to the page. Synchronous notifications on the message thread show at once, while
 * changes from another thread and triggered clicks need the message loop to run first. The
 * lane-target tests extend the same fixture and compare the matrix as text. The preset folder is
 * only a name until a test creates it.
 */
#include "ui/notes/arpeggiator/ArpEditor.h"
#include "ui/skin/SkinImages.h"

#include "core/PyxAudioProcessor.h"
#include "core/modulation/PyxModulationDestination.h"
#include "engine/modulation/MatrixTree.h"
#include "engine/modulation/PyxModulationMatrix.h"
#include "engine/voice/PyxVoice.h"

#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Writes each note as step/pitch/octave/length. The sort is by text, not by step, so "20/1/0/1"
// comes before "3/5/1/2" in the expected strings.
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

    // The order of the members matters: arp and matrix refer into the processor and the editor is
    // built on all of them, so the editor comes last and is destroyed first.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    ArpSequencer& arp = *processor->arp;
    MatrixTree& matrix = *processor->synth.modMatrixTree;
    juce::TemporaryFile tempFolder;
    juce::File folder = tempFolder.getFile();
    ArpEditor editor { arp, folder, matrix, processor->synth };

    // One child tree per lane, with its values in the properties "step0", "step1" and so on,
    // counted over the whole pattern and not per bar.
    juce::ValueTree lane (int index) { return arp.modulationDataTree.getChild (index); }
};

TEST_F (ArpEditorTest, PastingABarCopiesItsNotesAndLaneSteps)
{
    arp.noteModel.addNote (3, 5, 1, 2);
    arp.noteModel.addNote (20, 1, 0, 1);
    arp.noteModel.addNote (33, 2, 0, 1); // bar 3, emptied by the paste
    // Each lane and step gets a value of its own, for example 0.04 + 0.5 = 0.54 for step 3 of lane
    // 2, so a paste that mixes up lanes or steps shows.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 16; ++k)
            lane (i).setProperty ("step" + juce::String (k), 0.01 * (k + 1) + i * 0.25, nullptr);

    // Step 48 is the first one after the pasted range of 32 to 47, so a copy that runs one step
    // too far would change it.
    const auto bar4 = lane (0)["step48"];
    editor.copyBar (0);
    EXPECT_TRUE (editor.copyButtons[0]->isBlinking());
    // Bars count from 0 here: bar 0 is steps 0 to 15 and bar 2 is steps 32 to 47. The note at step
    // 3 therefore lands on 35, and the one at 20, in bar 1, stays.
    editor.pasteBar (2);

    EXPECT_FALSE (editor.copyButtons[0]->isBlinking());
    EXPECT_FALSE (editor.copyButtons[0]->getToggleState());
    EXPECT_EQ (notesText (arp.noteModel), "20/1/0/1 3/5/1/2 35/5/1/2");
    // The grid cells are checked beside the note tree, since both must follow the paste; the cell
    // holds the note's length.
    EXPECT_EQ (arp.noteModel.getCell (35, NoteModel::rowOf (5, 1)), 2);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ ((float) lane (i)["step" + juce::String (32 + k)], (float) (0.01 * (k + 1) + i * 0.25)) << i << "/" << k;
    EXPECT_EQ (lane (0)["step48"], bar4); // bar 4 untouched

    // onto itself: unchanged
    editor.copyBar (1);
    // A paste empties its target, so one that cleared the bar before it had read the source would
    // lose the note at step 20 here.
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
    // Bar 1 is steps 16 to 31 and its first half moves up by 8: 16 gives 24, 23 gives 31, and the
    // note at 26 goes. The note at 31 keeps its length of 3 although that reaches past the end of
    // the bar.
    EXPECT_EQ (notesText (arp.noteModel), "16/0/0/1 2/0/0/1 23/0/1/3 24/0/0/1 31/0/1/3");
    // In this view the copy takes notes only: step16 of the lane holds 0.5, but step24 stays at 0.
    EXPECT_EQ ((float) lane (0)["step24"], 0.0f);

    editor.setView (ArpEditor::octavePlus);
    editor.clearShownBar();
    // Clearing in the octavePlus view removes just the notes of octave 1 in the shown bar, at 23
    // and 31; the notes of octave 0 at 16 and 24 stay.
    EXPECT_EQ (notesText (arp.noteModel), "16/0/0/1 2/0/0/1 24/0/0/1");
    EXPECT_EQ (arp.noteModel.getCell (23, NoteModel::rowOf (0, 1)), 0);

    editor.setView (ArpEditor::velocityLane);
    // With the velocity lane in view the same call resets lane 2 to the default velocity instead
    // of removing notes. Step 20 lies in the shown bar, 16 to 31.
    lane (2).setProperty ("step20", 0.1, nullptr);
    editor.clearShownBar();
    EXPECT_FLOAT_EQ ((float) lane (2)["step20"], ArpSequencer::defaultVelocity);
    EXPECT_FALSE (editor.matrixViewport.isVisible());
    EXPECT_TRUE (editor.velocitySliders.isVisible());
}

TEST_F (ArpEditorTest, TheLockStartsFromTheEngineAndSetsIt)
{
    arp.setLocked (true);
    ArpEditor reopened (arp, folder, matrix, processor->synth);
    EXPECT_TRUE (reopened.lockButton.getToggleState());

    reopened.lockButton.triggerClick();
    // triggerClick only posts the click, so the engine's flag changes once the message loop has
    // run.
    pyx::test::runMessageLoopFor (10);
    EXPECT_FALSE (arp.locked);
}

TEST_F (ArpEditorTest, ASequenceLengthFromAnotherThreadReachesTheGridOnTheMessageThread)
{
    ASSERT_EQ (editor.noteGrid.sequenceLength, 16);
    // Starts at 1 so that the 0 expected below can only come from the counter inside the thread.
    std::size_t calls = 1;
    // A parameter may be changed on the audio thread, where an allocation can block, so the whole
    // notification has to get by without one.
    std::thread audio ([this, &calls] {
        pyx::test::ScopedMallocCounter counter;
        arp.seqLength->setValueNotifyingHost (arp.seqLength->realToNormalised (20.0f));
        calls = counter.getCalls();
    });
    // The thread has finished before the checks, so a grid still at 16 proves that the update
    // waits for the message loop and is not made on the calling thread.
    audio.join();

    EXPECT_EQ (calls, 0u);
    EXPECT_EQ (editor.noteGrid.sequenceLength, 16);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return editor.noteGrid.sequenceLength == 20; }, 500));
}

TEST_F (ArpEditorTest, TheStepMarkerShowsThePlayingStepOfTheShownBar)
{
    // The engine counts steps over the whole pattern, while the marker counts from the start of
    // the shown bar: 18 with bar 0 shown, 18 - 16 = 2 with bar 1. The second value has to follow
    // from showBar alone, without another change message.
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
    // A combo box notifies only when its id changes. The silent step to 0 makes the choice of 1 a
    // change, so the preset is loaded into the cleared grid.
    editor.presetList.setSelectedId (0, juce::dontSendNotification);
    editor.presetList.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (notesText (arp.noteModel), "5/1/0/2");

    // A page opened later shows the preset the engine holds.
    ArpEditor reopened { arp, folder, matrix, processor->synth };
    EXPECT_EQ (reopened.presetList.getText(), "MINE");

    // A path that the list does not hold leaves the box without a selection, so it does not go on
    // showing the former preset.
    arp.presetPath = folder.getChildFile ("elsewhere.xml");
    arp.presetChangeBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (editor.presetList.getSelectedId(), 0);
}

// A drag moves the tempo in whole BPM, halves to even; typed values and the
// arrows keep hundredths.
TEST_F (ArpEditorTest, TheTempoDragsInWholeBpmAndKeepsHundredthsOtherwise)
{
    const std::tuple<double, juce::Slider::DragMode, double> cases[] {
        { 120.4, juce::Slider::absoluteDrag, 120.0 }, { 120.5, juce::Slider::velocityDrag, 120.0 },
        { 121.5, juce::Slider::absoluteDrag, 122.0 }, { 120.25, juce::Slider::notDragging, 120.25 },
    };
    for (const auto& [attempted, mode, snapped] : cases)
        EXPECT_DOUBLE_EQ (editor.bpmSlider.snapValue (attempted, mode), snapped) << attempted;

    editor.bpmSlider.setValue (120.25, juce::sendNotificationSync);
    EXPECT_NEAR (editor.bpmSlider.getValue(), 120.25, 1e-4); // on the single-precision hundredths
    // The arrow adds a whole BPM and keeps the fraction, 120.25 to 121.25. The click arrives
    // through the message loop, hence the wait.
    editor.bpmArrows.getRightArrow().triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return editor.bpmSlider.getValue() > 121.0; }));
    EXPECT_NEAR (editor.bpmSlider.getValue(), 121.25, 1e-4);
}

// The armed bar's copy button alternates frames until the paste, which
// leaves it plain.
TEST_F (ArpEditorTest, TheArmedCopyButtonBlinksUntilThePaste)
{
    auto& button = *editor.copyButtons[1];
    editor.copyBar (1);
    // Both frames are waited for, so a button stuck in either state fails.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return button.getToggleState(); }, 2000));
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! button.getToggleState(); }, 2000));

    // Only one bar is armed at a time: copying bar 2 while bar 1 waits for its paste stops the
    // blinking of the first button.
    editor.copyBar (2);
    EXPECT_FALSE (button.isBlinking());
    EXPECT_TRUE (editor.copyButtons[2]->isBlinking());
    editor.pasteBar (3);
    EXPECT_FALSE (editor.copyButtons[2]->isBlinking());
    EXPECT_FALSE (editor.copyButtons[2]->getToggleState());
}

TEST_F (ArpEditorTest, TheSkinLayoutSetsTheGridAndStopsAtAnUnnamedEntry)
{
    folder.createDirectory();
    const auto file = folder.getChildFile ("layout.xml");
    // Entries are taken in order up to the one without a name, so noteMatrix, noteOrder and
    // sequenceLengthIndicator apply and clearButton, which comes after it, does not.
    file.replaceWithText ("<arpSequencerlayout>"
                          "<comp name=\"noteMatrix\" noteWidth=\"30\" noteHeight=\"12\" horizontalGap=\"2\" verticalGap=\"1\"/>"
                          "<comp name=\"noteOrder\" textcolour=\"ff283d54\" x=\"10\" y=\"20\" w=\"30\" h=\"40\"/>"
                          "<comp name=\"sequenceLengthIndicator\" colour=\"0xFF112233\" x=\"0\" y=\"0\" w=\"160\" h=\"2\"/>"
                          "<comp/>"
                          "<comp name=\"clearButton\" x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>"
                          "</arpSequencerlayout>");
    const auto clearBounds = editor.clearButton.getBounds();

    SkinImages images;
    editor.applySkinLayout (*juce::parseXML (file), file, images, false, 1.0f);

    // A cell is the note size plus the gap: 64 steps of 30 + 2 pixels make 2048, and 18 times 12 +
    // 1 makes 234.
    EXPECT_EQ (editor.noteGrid.getWidth(), 2048);
    EXPECT_EQ (editor.noteGrid.getHeight(), 234);
    // The file has no entry for the viewport, so sizing the grid must not give the viewport bounds
    // as a side effect.
    EXPECT_EQ (editor.matrixViewport.getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (editor.noteOrderBox->getBounds(), juce::Rectangle<int> (10, 20, 30, 40));
    EXPECT_EQ (editor.noteOrderBox->findColour (juce::Label::textColourId), juce::Colour (0xff283d54));
    // The one textcolour has to reach the combo box inside the component too, under the label's
    // colour id as well as its own.
    for (int id : { (int) juce::Label::textColourId, (int) juce::ComboBox::textColourId })
        EXPECT_EQ (editor.noteOrderBox->getComboBox().findColour (id), juce::Colour (0xff283d54)) << id;
    EXPECT_EQ (editor.lengthIndicator.findColour (StepArpSequenceLengthIndicator::fillColourId), juce::Colour (0xff112233));
    EXPECT_EQ (editor.clearButton.getBounds(), clearBounds);

    // A layout under another root tag is ignored: the grid keeps its 2048 pixels although this one
    // names noteMatrix with a note width of 1.
    editor.applySkinLayout (*juce::parseXML ("<skin><comp name=\"noteMatrix\" noteWidth=\"1\" noteHeight=\"1\"/></skin>"),
                            file, images, false, 1.0f);
    EXPECT_EQ (editor.noteGrid.getWidth(), 2048);
}

// The indicator holds the part of the shown bar inside the sequence; the held
// notes light the lowest rows unless the order is "High-Low".
TEST_F (ArpEditorTest, TheLengthIndicatorAndTheHeldNoteRowsFollowTheEngine)
{
    arp.seqLength->setValueNotifyingHost (arp.seqLength->realToNormalised (20.0f));
    pyx::test::runMessageLoopFor (30);

    // The value is the sequence length less the start of the bar, not below 0 and not capped at
    // the bar's 16 steps: 20 - 0 = 20, 20 - 16 = 4, and 0 from step 32 on.
    for (auto [bar, inside] : { std::pair { 0, 20 }, { 1, 4 }, { 2, 0 }, { 3, 0 } })
    {
        editor.showBar (bar);
        EXPECT_EQ (editor.lengthIndicator.getValue(), inside) << bar;
    }

    // At 160 pixels a step of the bar is 10 wide. With 4 steps inside the sequence the fill covers
    // pixels 0 to 39, so 39 is the last white one and 40 the first that is not.
    editor.lengthIndicator.setSize (160, 2);
    editor.lengthIndicator.setColour (StepArpSequenceLengthIndicator::fillColourId, juce::Colours::white);
    editor.showBar (1);
    const auto image = editor.lengthIndicator.createComponentSnapshot ({ 160, 2 });
    EXPECT_EQ (image.getPixelAt (39, 0), juce::Colours::white);
    EXPECT_NE (image.getPixelAt (40, 0), juce::Colours::white);

    arp.arpNoteCount = 2;
    arp.sendSynchronousChangeMessage();
    EXPECT_EQ (editor.activeNotes.getCount(), 2);
    EXPECT_TRUE (editor.activeNotes.isAscending());

    arp.noteOrder->setValueNotifyingHost (arp.noteOrder->realToNormalised (1.0f)); // "High-Low"
    arp.sendSynchronousChangeMessage();
    EXPECT_FALSE (editor.activeNotes.isAscending());

    editor.activeNotes.setSize (8, 60);
    // At full opacity the lit rows are plain white and can be compared exactly. The rows are 10
    // pixels high here, so 5 and 15 fall into the two lit ones and 25 into the third.
    editor.activeNotes.blockTransparency = 1.0f;
    const auto rows = editor.activeNotes.createComponentSnapshot ({ 8, 60 });
    EXPECT_EQ (rows.getPixelAt (4, 5), juce::Colours::white);   // the top two rows
    EXPECT_EQ (rows.getPixelAt (4, 15), juce::Colours::white);
    EXPECT_NE (rows.getPixelAt (4, 25), juce::Colours::white);
}

// Adds short access to each lane's destination menu and depth knob, and a text form of the matrix,
// so a test can edit a lane and compare all the connections at once.
struct ArpLaneTargetsTest : public ArpEditorTest
{
    juce::ComboBox& box (int lane) { return *editor.laneTargets->targets[(size_t) lane].menu; }
    juce::Slider& knob (int lane) { return *editor.laneTargets->targets[(size_t) lane].depth; }
    // Menu ids follow the order of matrix.destinations from firstDestinationId on, so itemOf (2)
    // selects matrix.destinations[2].
    int itemOf (int place) { return place + ModulationTargetMenu::firstDestinationId; }

    // Lists the slots in tree order as source>destination@depth. A slot with neither a source nor
    // a destination is left out, one with only either is kept, and a missing depth reads as 1.00.
    juce::String connectionsText()
    {
        juce::StringArray text;
        for (const auto& c : matrix.tree)
            if (c[matrixslot::source].toString().isNotEmpty() || c[matrixslot::dest].toString().isNotEmpty())
                text.add (c[matrixslot::source].toString() + ">" + c[matrixslot::dest].toString() + "@"
                          + juce::String ((float) c.getProperty (matrixslot::depth, 1.0), 2));
        return text.joinIntoString (" ");
    }
};

TEST_F (ArpLaneTargetsTest, EachLaneRoutesItsOwnConnectionWithItsSendDepth)
{
    // An assertion that ends the test, because the lines below index the destinations up to 2.
    ASSERT_GT (matrix.destinations.size(), 2);
    const auto dest0 = matrix.destinations[0]->idName, dest2 = matrix.destinations[2]->idName;
    EXPECT_EQ (box (0).getName(), "arpTargetComboBox1");
    EXPECT_EQ (knob (1).getName(), "arpTargetSendKnob2");

    // Lane 0 gets its depth before its destination and lane 1 the other way round; either order
    // must end in one connection that holds both values.
    knob (0).setValue (0.4, juce::sendNotificationSync);
    box (0).setSelectedId (itemOf (2), juce::sendNotificationSync);
    box (1).setSelectedId (itemOf (0), juce::sendNotificationSync);
    knob (1).setValue (0.75, juce::sendNotificationSync);
    EXPECT_EQ (connectionsText(), "Arp 1>" + dest2 + "@0.40 Arp 2>" + dest0 + "@0.75");

    // Rewired in the matrix to another source: the lane shows no destination.
    matrix.tree.getChild (0).setProperty (matrixslot::source, "LFO 1", nullptr);
    EXPECT_EQ (box (0).getSelectedId(), ModulationTargetMenu::noDestinationId);

    // "----------" keeps the lane's connection, without a destination.
    box (1).setSelectedId (ModulationTargetMenu::noDestinationId, juce::sendNotificationSync);
    // The slot keeps its source and depth, and just the text between ">" and "@" becomes empty.
    EXPECT_TRUE (connectionsText().contains ("Arp 2>@0.75"));
}

TEST_F (ArpLaneTargetsTest, LanesShowAndEditTheConnectionsOfALoadedState)
{
    matrix.setConnection (0, "Arp 2", matrix.destinations[1]->idName, 0.6f);
    // The state is taken while the connection exists and the slot is emptied afterwards, so the
    // values checked below can only come from setStateInformation.
    const auto state = pyx::test::stateOf (*processor);
    matrix.setConnection (0, {}, {}, 1.0f);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (box (1).getSelectedId(), itemOf (1));
    EXPECT_FLOAT_EQ ((float) knob (1).getValue(), 0.6f);

    // The edits have to land in the loaded slot; a lane that had not bound to it would leave a
    // second connection in the text.
    box (1).setSelectedId (itemOf (2), juce::sendNotificationSync);
    knob (1).setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (connectionsText(), "Arp 2>" + matrix.destinations[2]->idName + "@0.30");
}

// The matrices play a connection whatever the case of its names, and so the
// lanes find it: a stored "arp 1" is lane 1's, shown and edited in its slot.
TEST_F (ArpLaneTargetsTest, ALaneFindsItsConnectionWhateverTheCaseOfItsNames)
{
    const auto dest1 = matrix.destinations[1]->idName, dest2 = matrix.destinations[2]->idName;
    matrix.setConnection (1, "arp 1", dest1.toUpperCase(), 0.6f);
    matrix.setConnection (2, "ARP 2", dest2.toLowerCase(), 0.3f);

    for (int lane = 0; lane < 2; ++lane)
    {
        EXPECT_EQ (box (lane).getSelectedId(), itemOf (lane + 1)) << lane;
        EXPECT_FLOAT_EQ ((float) knob (lane).getValue(), lane == 0 ? 0.6f : 0.3f) << lane;
    }

    // An edit writes only what it must: choosing a destination stores the source anew as "Arp 1"
    // with the depth still 0.60, while a change of depth leaves "ARP 2" and the lower-case
    // destination as they were.
    box (0).setSelectedId (itemOf (2), juce::sendNotificationSync);
    knob (1).setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (connectionsText(), "Arp 1>" + dest2 + "@0.60 ARP 2>" + dest2.toLowerCase() + "@0.50");
}

// With every slot taken by other sources a lane has no connection of its
// own: a destination it is given, or a send depth, appends one after the
// last slot, which the evaluators connect like any other, and no other
// source's connection changes.
TEST_F (ArpLaneTargetsTest, ALaneWithoutAConnectionAppendsOneThatIsHeard)
{
    for (int slot = 0; slot < matrix.tree.getNumChildren(); ++slot)
        matrix.setConnection (slot, "LFO 2", matrix.destinations[0]->idName, 0.5f);

    const auto others = connectionsText();
    const auto slots = matrix.tree.getNumChildren();
    // Adds up the global matrix and that of the first voice, so a new connection counts whichever
    // of the two evaluates it.
    const auto liveConnections = [this]
    {
        return processor->synth.globalModMatrix->getNumLiveConnections()
             + dynamic_cast<PyxVoice&> (*processor->synth.getVoice (0)).modMatrix->getNumLiveConnections();
    };
    const auto heardBefore = liveConnections();
    const auto dest1 = matrix.destinations[1]->idName, dest2 = matrix.destinations[2]->idName;

    box (1).setSelectedId (itemOf (1), juce::sendNotificationSync);
    knob (0).setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (matrix.tree.getNumChildren(), slots + 2);
    // The connections stand in the order of the edits, lane 1 first. Its depth was not set and
    // reads 1.00; lane 0 was given a depth alone, so its destination is stored as "none".
    EXPECT_EQ (connectionsText(), others + " Arp 2>" + dest1 + "@1.00 Arp 1>none@0.30");
    const auto heardWithOne = liveConnections();
    EXPECT_GT (heardWithOne, heardBefore) << "the lane with a destination is heard";

    // Both lanes now edit their own connections.
    box (0).setSelectedId (itemOf (2), juce::sendNotificationSync);
    knob (1).setValue (0.6, juce::sendNotificationSync);
    EXPECT_EQ (connectionsText(), others + " Arp 2>" + dest1 + "@0.60 Arp 1>" + dest2 + "@0.30");
    // Replacing "none" with a real destination makes the second appended connection live as well,
    // so the count rises again.
    EXPECT_GT (liveConnections(), heardWithOne);
}

// A lane whose connection another source takes over in the matrix, with no
// other to bind to, keeps it: it shows no destination, keeps its knob, and
// its next edit appends a connection of its own rather than writing the
// other source's.
TEST_F (ArpLaneTargetsTest, ALaneKeepsItsConnectionWhenAnotherSourceTakesIt)
{
    // Starts at slot 1 so that slot 0 is the one left for lane 0 to take, as the assertion below
    // confirms.
    for (int slot = 1; slot < matrix.tree.getNumChildren(); ++slot)
        matrix.setConnection (slot, "LFO 2", matrix.destinations[0]->idName, 0.5f);

    box (0).setSelectedId (itemOf (1), juce::sendNotificationSync);
    knob (0).setValue (0.4, juce::sendNotificationSync);
    ASSERT_EQ (matrix.tree.getChild (0)[matrixslot::source].toString(), "Arp 1");

    matrix.setSlotProperty (matrix.tree.getChild (0), matrixslot::source, "LFO 1");
    EXPECT_EQ (box (0).getSelectedId(), ModulationTargetMenu::noDestinationId);
    EXPECT_FLOAT_EQ ((float) knob (0).getValue(), 0.4f);
    // Value trees compare equal only when they share the same underlying node, so this shows that
    // the lane still holds slot 0 itself and not a copy.
    EXPECT_EQ (editor.laneTargets->targets[0].connection, matrix.tree.getChild (0));

    const auto slots = matrix.tree.getNumChildren();
    // Slot 0 now belongs to "LFO 1" and must keep its depth of 0.4; the new depth goes to a slot
    // appended at the old end of the tree.
    knob (0).setValue (0.7, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ ((float) matrix.tree.getChild (0).getProperty (matrixslot::depth), 0.4f);
    EXPECT_EQ (matrix.tree.getNumChildren(), slots + 1);
    EXPECT_EQ (matrix.tree.getChild (slots)[matrixslot::source].toString(), "Arp 1");
}

// A state restored on the host's thread rewires the matrix: the page follows
// on the message thread only.
TEST_F (ArpLaneTargetsTest, AMatrixChangeFromAnotherThreadReachesTheTargetsLater)
{
    const auto dest = matrix.destinations[1]->idName;
    // Joined before the checks and with no message loop run in between, so a menu that already
    // showed the new destination would have been changed from this thread.
    std::thread host ([this, dest] { matrix.setConnection (0, "Arp 2", dest, 0.6f); });
    host.join();

    EXPECT_NE (box (1).getSelectedId(), itemOf (1));
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return box (1).getSelectedId() == itemOf (1); }, 500));
    EXPECT_FLOAT_EQ ((float) knob (1).getValue(), 0.6f);
}
TEST_F (ArpEditorTest, SaveAsAddsXmlAndAsksBeforeReplacingThatFile)
{
    folder.createDirectory();
    const auto existing = folder.getChildFile ("Mine.xml");
    ASSERT_TRUE (existing.replaceWithText ("the user's preset"));

    juce::Array<juce::File> asked;
    auto replace = false;
    // Stands in for the question to the user: it records the file asked about and answers at once
    // with the current value of replace, which is captured by reference so the test can change the
    // answer later.
    editor.askToReplace = [&] (const juce::File& file, std::function<void (bool)> answer)
    {
        asked.add (file);
        answer (replace);
    };

    // The name gets its extension before the check for an existing file, so typing "Mine" asks
    // about "Mine.xml". Refused, the save must write neither that file nor one named "Mine".
    editor.saveAsChosen (folder.getChildFile ("Mine"));
    EXPECT_EQ (asked, juce::Array<juce::File> { existing });
    EXPECT_EQ (existing.loadFileAsString(), "the user's preset");
    EXPECT_FALSE (folder.getChildFile ("Mine").exists());

    replace = true;
    editor.saveAsChosen (folder.getChildFile ("Mine"));
    EXPECT_TRUE (existing.loadFileAsString().contains ("PYXv2Arp"));

    // No file "Other.xml" exists yet, so it is written without a question and the count stays at
    // the two asked for "Mine".
    editor.saveAsChosen (folder.getChildFile ("Other"));
    EXPECT_EQ (asked.size(), 2);
    EXPECT_TRUE (folder.getChildFile ("Other.xml").existsAsFile());
}
} // namespace
