/*
 * Keeps NoteComponents in step with the note tree and edits the pattern through the model alone.
 * Mouse gestures call addNote, setLength and removeNote; the tree's callbacks then create, resize
 * or delete components, so the screen follows the tree and not the gesture. drawnNote joins the
 * two halves: the callback stores the added note there and the drag that follows lengthens it.
 * Changes from other threads touch no component and only request a rebuild. The public geometry
 * fields are not watched, so layOutNotes has to follow a change to them.
 */
#include "ui/notes/arpeggiator/NoteMatrixComponent.h"

#include <cmath>

namespace
{
const juce::Identifier stepId ("step"), pitchId ("pitch"), octaveId ("octave"), lengthId ("length");

int nearest (float value)
{
    return (int) std::nearbyint (value);
}
} // namespace

NoteMatrixComponent::NoteMatrixComponent (NoteModel& model, int length) : noteModel (model), sequenceLength (length)
{
    setName ("noteMatrixView");
    setRepaintsOnMouseActivity (true);
    noteModel.addTreeListener (this);
    setSize (getGridBounds().getWidth(), getGridBounds().getHeight());

    rebuildNotes();
}

bool NoteMatrixComponent::isOnMessageThread()
{
    // This also holds for another thread that has the message manager locked, which may touch
    // components as well.
    if (juce::MessageManager::existsAndIsLockedByCurrentThread())
        return true;

    rebuild.request();
    return false;
}

void NoteMatrixComponent::rebuildNotes()
{
    // clear() deletes the components, so the pointer must go first. A drag under way then stops
    // having an effect.
    drawnNote = nullptr;
    noteComponents.clear();

    for (const auto& note : noteModel.getNotes())
        addNoteComponent (note, false);
}

NoteMatrixComponent::~NoteMatrixComponent()
{
    noteModel.removeTreeListener (this);
}

//==============================================================================
void NoteMatrixComponent::paint (juce::Graphics& g)
{
    const auto stepPitch = getStepPitch(), rowPitch = getRowPitch();
    const auto line = juce::Colours::white;

    for (int row = 1; row < NoteModel::numRows; ++row)
    {
        g.setColour (line.withAlpha (row % NoteModel::rowsPerOctave == 0 ? 0.22f : 0.05f));
        // The line takes the last pixel of the row above it: with a row pitch of 17 the first is
        // at y = 16.
        g.fillRect (0, row * rowPitch - 1, getWidth(), 1);
    }

    for (int step = 1; step < NoteModel::numSteps; ++step)
    {
        const auto strength = step % NoteModel::stepsPerBar == 0 ? 0.3f : (step % 4 == 0 ? 0.14f : 0.05f);
        g.setColour (line.withAlpha (strength));
        g.fillRect (step * stepPitch - 1, 0, 1, getHeight());
    }
}

juce::Rectangle<int> NoteMatrixComponent::getGridBounds() const
{
    // The product is rounded once, for the whole grid: at the default geometry 42 * 16 * 4 = 2688
    // by 17 * 6 * 3 = 306.
    return { nearest ((float) (horizontalGap + noteWidth) * NoteModel::stepsPerBar * scale * 4.0f),
             nearest ((float) (verticalGap + noteHeight) * NoteModel::rowsPerOctave * scale * 3.0f) };
}

int NoteMatrixComponent::getStepPitch() const
{
    return nearest ((float) (horizontalGap + noteWidth) * scale);
}

int NoteMatrixComponent::getRowPitch() const
{
    return nearest ((float) (verticalGap + noteHeight) * scale);
}

juce::Rectangle<int> NoteMatrixComponent::getNoteBounds (int step, int pitch, int octave, int length) const
{
    const auto cellWidth = (float) (noteWidth + horizontalGap), cellHeight = (float) (noteHeight + verticalGap);
    // Rows count down from the top: octave 1, pitch 5 is row 0; octave 0, pitch 4 is row 7; octave
    // -1, pitch 0 is row 17.
    const auto row = (float) ((2 - octave) * NoteModel::rowsPerOctave - pitch - 1);
    return juce::Rectangle<float> ((float) step * cellWidth * scale, row * cellHeight * scale,
                                   ((float) length * cellWidth - (float) horizontalGap) * scale,
                                   (float) noteHeight * scale)
        .getSmallestIntegerContainer();
}

void NoteMatrixComponent::layOutNotes()
{
    setSize (getGridBounds().getWidth(), getGridBounds().getHeight());

    for (auto* note : noteComponents)
        placeNote (*note);
}

void NoteMatrixComponent::placeNote (NoteComponent& note)
{
    // Step 14 with length 4 in a sequence of 16 gives 2. The limits give 0 for a note wholly
    // inside and its full length for one wholly past the end.
    note.inactiveSteps = juce::jlimit (0, note.length, note.step + note.length - sequenceLength);
    note.setBounds (getNoteBounds (note.step, note.pitch, note.octave, note.length));
    // setBounds does not repaint when the bounds stay the same, yet inactiveSteps or the opacities
    // may have changed.
    note.repaint();
}

//==============================================================================
void NoteMatrixComponent::addNoteComponent (const juce::ValueTree& tree, bool isNew)
{
    auto* note = noteComponents.add (new NoteComponent (*this, tree[stepId], tree[pitchId], tree[octaveId],
                                                        tree[lengthId]));
    placeNote (*note);
    addAndMakeVisible (note);
    // The grid's mouseDown hears presses on the note this way. False leaves out the note's
    // children, so a press on the resizer does not delete the note.
    note->addMouseListener (this, false);

    if (isNew)
        drawnNote = note;
}

void NoteMatrixComponent::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& note)
{
    if (! isOnMessageThread())
        return;

    addNoteComponent (note, true);
}

void NoteMatrixComponent::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& tree, int)
{
    if (! isOnMessageThread())
        return;

    const int step = tree[stepId], pitch = tree[pitchId], octave = tree[octaveId];

    // Counting down keeps the remaining indices valid after a removal.
    for (int i = noteComponents.size(); --i >= 0;)
    {
        auto* note = noteComponents.getUnchecked (i);

        if (note->step != step || note->pitch != pitch || note->octave != octave)
            continue;

        note->removeMouseListener (this);

        if (note == drawnNote)
            drawnNote = nullptr;

        noteComponents.remove (i);
    }
}

void NoteMatrixComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Only direct entries of the note tree matter. The parent is tested first, so that other
    // changes off the message thread request no rebuild.
    if (tree.getParent() != noteModel.tree || ! isOnMessageThread())
        return;

    const int step = tree[stepId], pitch = tree[pitchId], octave = tree[octaveId], length = tree[lengthId];

    // Step, pitch and octave identify a note and are constant in its component; only the length
    // can change in place.
    for (auto* note : noteComponents)
        if (note->step == step && note->pitch == pitch && note->octave == octave)
        {
            note->length = length;
            // Step 14 with length 4 ends at 18; with bar 0 shown that leaves 18 - 16 = 2 steps
            // beyond it.
            note->overflowSteps = juce::jmax (0, step + length - NoteModel::stepsPerBar * (shownBar + 1));
            placeNote (*note);
        }
}

//==============================================================================
void NoteMatrixComponent::mouseDown (const juce::MouseEvent& e)
{
    gestureOnGrid = e.eventComponent == this;

    if (auto* note = dynamic_cast<NoteComponent*> (e.eventComponent))
    {
        // The removal comes back through valueTreeChildRemoved, which deletes this component, so
        // note must not be used afterwards.
        noteModel.removeNote (note->step, note->pitch, note->octave);
        return;
    }

    const int stepPitch = getStepPitch(), rowPitch = getRowPitch();

    if (! gestureOnGrid || stepPitch < 1 || rowPitch < 1)
        return;

    const int step = juce::roundToInt (e.mouseDownPosition.x) / stepPitch;
    const int row = juce::roundToInt (e.mouseDownPosition.y) / rowPitch;

    if (! juce::isPositiveAndBelow (step, NoteModel::numSteps) || ! juce::isPositiveAndBelow (row, NoteModel::numRows))
    {
        // mouseUp leaves drawnNote set, so without this a drag from outside the grid would resize
        // the note drawn before.
        drawnNote = nullptr;
        return;
    }

    // Inverse of the row formula in getNoteBounds. With pitches of 42 and 17, a press at (100,
    // 125) is step 2, row 7, which gives pitch 4, octave 0.
    noteModel.addNote (step, 5 - row % NoteModel::rowsPerOctave, 1 - row / NoteModel::rowsPerOctave, 1);
}

void NoteMatrixComponent::mouseDrag (const juce::MouseEvent& e)
{
    const int stepPitch = getStepPitch();

    if (! gestureOnGrid || drawnNote == nullptr || stepPitch < 1)
        return;

    // Columns are compared, not pixels: from x = 100 (column 2) to x = 215 (column 5) d is 3 and
    // the length 4. Dragging left of the first column gives 1.
    const int d = e.x / stepPitch - juce::roundToInt (e.mouseDownPosition.x) / stepPitch;
    drawnNote->setLength (d < 0 ? 1 : d + 1);
}

void NoteMatrixComponent::mouseUp (const juce::MouseEvent&)
{
    if (gestureOnGrid && drawnNote != nullptr)
        removeOverlapsOf (*drawnNote);
}

// Every other note of the drawn note's row that overlaps it goes.
void NoteMatrixComponent::removeOverlapsOf (const NoteComponent& drawn)
{
    const int S = drawn.step, Len = drawn.length, P = drawn.pitch, O = drawn.octave;

    const auto notes = noteModel.getNotes();

    // Going backwards keeps the indices still to come valid if a removal shortens this list.
    for (int i = notes.getNumChildren(); --i >= 0;)
    {
        const auto note = notes.getChild (i);
        const int s = note[stepId], p = note[pitchId], o = note[octaveId], L = note[lengthId];

        // The ranges are half-open: a drawn note at step 4 of length 3 removes one at step 2 of
        // length 3, but not one at step 7 or one at step 2 of length 2. s != S spares the drawn
        // note itself.
        if (s < S + Len && s + L > S && s != S && p == P && o == O)
            noteModel.removeNote (s, p, o);
    }
}
