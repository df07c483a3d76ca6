#pragma once

#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"

// The on-screen keyboard at the bottom of the editor: the skinned keyboard
// on a white ground, with its own black-key offsets and every key edge on a
// whole pixel.
class PyxKeyboardComponent : public OrvaneKeyboardComponent
{
public:
    using OrvaneKeyboardComponent::OrvaneKeyboardComponent;

    void paint (juce::Graphics& g) override;
    juce::Range<float> getKeyPosition (int midiNoteNumber, float keyWidth) const override;
};
