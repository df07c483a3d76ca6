#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class NoteComponent;

// The strip at the right end of a note block: dragging it sets the note's
// length to reach the step under the pointer (at least 1). It never deletes
// the notes the longer note overlaps.
class NoteResizer : public juce::Component
{
public:
    explicit NoteResizer (NoteComponent& note);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    NoteComponent& note;
    int noteXAtPress = 0, pressX = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteResizer)
};
