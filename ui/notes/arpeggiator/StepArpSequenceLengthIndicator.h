#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The bar under the note grid that shows how much of the shown bar lies
// inside the sequence: the value is the number of its sixteen steps that
// do (more than 16 fills it whole).
class StepArpSequenceLengthIndicator : public juce::Component
{
public:
    static constexpr int fillColourId = 0x200210;

    StepArpSequenceLengthIndicator();

    // Repaints only when it changed; a value below 0 counts as 0.
    void setValue (int stepsInside);
    int getValue() const noexcept { return value; }

    void paint (juce::Graphics& g) override;

private:
    int value = 0;
};
