#pragma once

#include "ui/notes/arpeggiator/NoteResizer.h"

class NoteMatrixComponent;

// One note of the step pattern, drawn in the grid's colour: its cells inside
// the sequence with the note opacities, those past the sequence end with the
// inactive ones, and "+N" in its last cell of the shown bar when N steps
// follow beyond it. Its resizer sits at its right end.
class NoteComponent : public juce::Component,
                      public juce::SettableTooltipClient
{
public:
    NoteComponent (NoteMatrixComponent& matrix, int step, int pitch, int octave, int length);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Sets the note's length in the pattern; the grid hears it through the tree.
    void setLength (int newLength);

    NoteMatrixComponent& matrix;
    const int step, pitch, octave;
    int length;
    int inactiveSteps = 0, overflowSteps = 0;
    static constexpr int resizerWidth = 5;

private:
    NoteResizer resizer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteComponent)
};
