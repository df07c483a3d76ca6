#pragma once

#include "notes/arpeggiator/NoteModel.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/notes/arpeggiator/NoteComponent.h"

// The step-pattern grid: 64 steps (4 bars of 16) by 18 rows (the octave
// blocks +1, 0 and -1 from the top, pitch 5 at the top of each). It draws
// nothing itself; each note of the "NoteEntries" tree is a NoteComponent
// child. A press on the empty grid adds a note and a drag lengthens it; on
// release every note of that row it overlaps goes; a press on a note deletes
// it. The arpeggiator page shows it one bar and one octave block at a time.
// Message thread: a pattern change from another thread (a state read by the
// host) only raises a flag, and the grid rebuilds its notes from the tree at
// the next poll.
class NoteMatrixComponent : public juce::Component,
                            private juce::ValueTree::Listener
{
public:
    static constexpr int gridColourId = 0x200210;

    NoteMatrixComponent (NoteModel& model, int sequenceLength);
    ~NoteMatrixComponent() override;

    // The grid under the notes: a line under every row, stronger between
    // octaves; a line between steps, stronger on the beats and the bars.
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The grid's size and pitches in whole pixels at the current scale.
    juce::Rectangle<int> getGridBounds() const;
    int getStepPitch() const;
    int getRowPitch() const;
    juce::Rectangle<int> getNoteBounds (int step, int pitch, int octave, int length) const;

    // Re-places every note after the shown bar, the sequence length, the
    // geometry or the scale changed.
    void layOutNotes();

    NoteModel& noteModel;
    int shownBar = 0, shownOctave = 0;
    int padding = 0, borderThickness = 0;
    float noteTransparency = 0, borderTransparency = 0, inactiveTransparency = 0, inactiveBorderTransparency = 0;
    int sequenceLength;
    int noteWidth = 41, noteHeight = 17, verticalGap = 0, horizontalGap = 1;
    float scale = 1.0f;

    const juce::OwnedArray<NoteComponent>& getNoteComponents() const noexcept { return noteComponents; }

private:
    void valueTreePropertyChanged (juce::ValueTree& note, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& note) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& note, int) override;

    void addNoteComponent (const juce::ValueTree& note, bool isNew);
    // False off the message thread, where the change is left to the rebuild.
    bool isOnMessageThread();
    void rebuildNotes();
    void placeNote (NoteComponent& note);
    void removeOverlapsOf (const NoteComponent& drawn);

    juce::OwnedArray<NoteComponent> noteComponents;
    NoteComponent* drawnNote = nullptr;
    bool gestureOnGrid = false;
    pyx::controls::ControlUpdate rebuild { [this] { rebuildNotes(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteMatrixComponent)
};
