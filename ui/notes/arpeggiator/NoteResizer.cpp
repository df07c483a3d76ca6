/*
 * Turns a drag on the strip into a note length, counted in grid columns from the note's left edge.
 */
#include "ui/notes/arpeggiator/NoteResizer.h"

#include "ui/notes/arpeggiator/NoteMatrixComponent.h"

#include <cmath>

NoteResizer::NoteResizer (NoteComponent& owner) : note (owner)
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setRepaintsOnMouseActivity (true);
}

void NoteResizer::mouseDown (const juce::MouseEvent& e)
{
    noteXAtPress = note.getX();
    pressX = getX() + juce::roundToInt (e.mouseDownPosition.x);
}

void NoteResizer::mouseDrag (const juce::MouseEvent& e)
{
    const int stepPitch = note.matrix.getStepPitch();

    if (stepPitch < 1)
        return;

    // The strip moves as the note grows, so only the mouse travel is added to the stored press
    // position. At a step pitch of 42, a note at 588 pressed at 38 and dragged by 50 gives 676,
    // column 16 against 14, so length 3.
    const int x = noteXAtPress + juce::roundToInt (e.position.x - e.mouseDownPosition.x) + pressX;
    const int d = x / stepPitch - noteXAtPress / stepPitch;
    note.setLength (d < 0 ? 1 : d + 1);
}

void NoteResizer::paint (juce::Graphics& g)
{
    getLookAndFeel().drawStretchableLayoutResizerBar (g, getWidth(), getHeight(), true, isMouseOver(),
                                                     isMouseButtonDown());
}
