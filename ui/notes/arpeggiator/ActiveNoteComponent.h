#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The column beside the note grid that lights the rows of one octave block on
// which the arpeggiator plays its held notes: the lowest rows under an
// ascending order, the highest under "High-Low", one row per held note.
class ActiveNoteComponent : public juce::Component
{
public:
    static constexpr int rows = 6;

    ActiveNoteComponent();

    // Repaints only when either changed.
    void setNotes (int heldNotes, bool isAscending);
    int getCount() const noexcept { return count; }
    bool isAscending() const noexcept { return ascending; }

    void paint (juce::Graphics& g) override;

    float blockTransparency = 0.0f, borderTransparency = 0.0f;
    int borderThickness = 0;
    juce::Colour colour { 0xffffffff };

private:
    int count = 0;
    bool ascending = false;
};
