/*
 * Drives a note grid with synthetic mouse events and compares the notes left in its model, written
 * out as (step,pitch,octave,length), with what each gesture should leave. Grid and model share one
 * state, so a test may edit either side: presses and drags enter through the grid, addNote and
 * setLength through the model, and the note components follow. An edit made on another thread
 * shows in the grid only after the message loop has run.
 */
#include "ui/notes/arpeggiator/NoteMatrixComponent.h"

#include "support/MessageLoop.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct Note
{
    int step, pitch, octave, length;
    bool operator== (const Note& other) const
    {
        return step == other.step && pitch == other.pitch && octave == other.octave && length == other.length;
    }
};

std::vector<Note> notesOf (const NoteModel& model)
{
    std::vector<Note> notes;
    for (const auto& n : model.tree)
        notes.push_back ({ n["step"], n["pitch"], n["octave"], n["length"] });
    return notes;
}

juce::String describe (const std::vector<Note>& notes)
{
    juce::String text;
    for (const auto& n : notes)
        text << "(" << n.step << "," << n.pitch << "," << n.octave << "," << n.length << ")";
    return text;
}

struct NoteMatrixTest : public ::testing::Test
{
    NoteModel model;
    NoteMatrixComponent grid { model, 16 };

    // The middle of a cell at scale 1: steps 42 px apart, rows 17.
    static juce::Point<float> cell (int step, int row) { return { step * 42.0f + 20.0f, row * 17.0f + 8.0f }; }
};

TEST_F (NoteMatrixTest, APressAddsOneStepNoteInTheRowsPitchAndOctave)
{
    struct Case
    {
        float scale;
        juce::Point<float> at;
        juce::String added;
    };
    // Rows count down from the highest pitch, six to an octave, with row 0 at pitch 5 of octave 1.
    // Row 8 is one octave and two rows down, so pitch 3 of octave 0; row 17 is the last row of
    // octave -1, pitch 0.
    const Case cases[] = {
        { 1.0f, cell (3, 0), "(3,5,1,1)" },
        { 1.0f, cell (9, 17), "(9,0,-1,1)" },
        { 1.0f, cell (0, 8), "(0,3,0,1)" },
        // 52 px steps against 52.5 drawn: the last columns map past step 63.
        { 1.25f, { 3330.0f, 5.0f }, "" },
        { 1.25f, { 3310.0f, 5.0f }, "(63,5,1,1)" },
    };

    for (const auto& c : cases)
    {
        model.clearRange (0, NoteModel::numSteps);
        grid.scale = c.scale;
        grid.layOutNotes();
        pyx::test::click (grid, c.at);
        EXPECT_EQ (describe (notesOf (model)), c.added) << c.scale << " " << c.at.toString();
    }

    grid.scale = 1.25f;
    grid.layOutNotes();
    // The 64 steps are drawn 52.5 px wide, 3360 in all, but a press is divided by the whole pitch
    // of 52: 3330 / 52 is step 64, which does not exist, and 3310 / 52 is step 63.
    EXPECT_EQ (grid.getWidth(), 3360);
    EXPECT_EQ (grid.getStepPitch(), 52);
}

TEST_F (NoteMatrixTest, DrawingLengthensTheNoteAndDeletesWhatItOverlapsInItsRow)
{
    model.addNote (4, 5, 1, 2);
    model.addNote (8, 5, 1, 1);
    model.addNote (4, 4, 1, 2); // another row

    pyx::test::dragThrough (grid, cell (2, 0), { cell (4, 0), cell (6, 0) });

    EXPECT_EQ (describe (notesOf (model)), "(8,5,1,1)(4,4,1,2)(2,5,1,5)");
    EXPECT_EQ (model.getCell (2, NoteModel::rowOf (5, 1)), 5);
    // The deleted note's start cell reads 0 although the new note, steps 2 to 6, passes over it.
    EXPECT_EQ (model.getCell (4, NoteModel::rowOf (5, 1)), 0);

    // A drag to the left of the press leaves the length at 1.
    pyx::test::dragThrough (grid, cell (12, 0), { cell (10, 0) });
    EXPECT_EQ (notesOf (model).back(), (Note { 12, 5, 1, 1 }));
}

TEST_F (NoteMatrixTest, APressOnANoteDeletesItAndItsResizerLengthensWithoutDeleting)
{
    model.addNote (4, 5, 1, 1);
    model.addNote (6, 5, 1, 1);
    ASSERT_EQ (grid.getNoteComponents().size(), 2);

    auto& first = *grid.getNoteComponents()[0];
    auto& resizer = *first.getChildComponent (0);
    EXPECT_EQ (resizer.getBounds(), juce::Rectangle<int> (36, 0, 5, 17));

    resizer.mouseDown (pyx::test::makeMouseEvent (resizer, { 2, 5 }, {}, { 2, 5 }));
    // Three steps to the right make the length 1 + 3 = 4. The note now covers step 6, yet the note
    // there stays, unlike when drawing.
    resizer.mouseDrag (pyx::test::makeMouseEvent (resizer, { 2 + 3 * 42.0f, 5 }, {}, { 2, 5 }));
    EXPECT_EQ (describe (notesOf (model)), "(4,5,1,4)(6,5,1,1)");

    auto& second = *grid.getNoteComponents()[1];
    // The position is relative to the note component; read as a grid position, 10, 5 would be step
    // 0.
    grid.mouseDown (pyx::test::makeMouseEvent (second, { 10, 5 }, {}, { 10, 5 }));
    EXPECT_EQ (describe (notesOf (model)), "(4,5,1,4)");
    EXPECT_EQ (grid.getNoteComponents().size(), 1);
    EXPECT_EQ (model.getCell (6, NoteModel::rowOf (5, 1)), 0);
}

TEST_F (NoteMatrixTest, CellsPastTheSequenceAndBeyondTheShownBarAreMarked)
{
    model.addNote (14, 2, 0, 4);
    model.addNote (20, 2, 0, 1);
    model.addNote (12, 1, 0, 1);
    const auto& notes = grid.getNoteComponents();

    // Steps 14 to 17 against a sequence of 16 leave two past the end. The note at step 20 lies
    // wholly outside, so its one step counts.
    EXPECT_EQ (notes[0]->inactiveSteps, 2);
    EXPECT_EQ (notes[1]->inactiveSteps, 1);
    EXPECT_EQ (notes[0]->overflowSteps, 0); // a loaded note shows no label

    model.setLength (12, 1, 0, 8);
    EXPECT_EQ (notes[2]->overflowSteps, 4);
    EXPECT_EQ (notes[2]->getBounds(), juce::Rectangle<int> (12 * 42, 10 * 17, 8 * 42 - 1, 17));

    grid.sequenceLength = 64;
    grid.layOutNotes();
    EXPECT_EQ (notes[0]->inactiveSteps, 0);
}
} // namespace

namespace
{
TEST_F (NoteMatrixTest, APatternReadOnAnotherThreadReachesTheGridOnTheMessageThread)
{
    model.addNote (1, 0, 0, 1);
    std::thread loader ([this] {
        model.clearRange (0, NoteModel::numSteps);
        model.addNote (7, 2, 0, 3);
    });
    loader.join();

    ASSERT_EQ (grid.getNoteComponents().size(), 1);
    EXPECT_EQ (grid.getNoteComponents()[0]->step, 1); // untouched off the message thread
    EXPECT_TRUE (pyx::test::runMessageLoopUntil (
        [this] { return grid.getNoteComponents().size() == 1 && grid.getNoteComponents()[0]->step == 7; }, 500));
    EXPECT_EQ (grid.getNoteComponents()[0]->getWidth(), 3 * 42 - 1);
}
} // namespace
