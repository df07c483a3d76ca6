#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The strip above the note grid that marks the playing step of the shown bar
// (0..15; any other value shows nothing).
class CurrentStepComponent : public juce::Component
{
public:
    CurrentStepComponent();

    void setStep (int newStep);
    int getStep() const noexcept { return step; }
    void paint (juce::Graphics& g) override;

    float blockTransparency = 0.8f, borderTransparency = 1.0f;
    int borderThickness = 1;
    juce::Colour colour { 0xff35a5c8 };

private:
    int step = -1;
};
