#pragma once

#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"

// The input keyboard of the chord-memory page: the selected input key shown
// chosen, the keys that have a chord of their own marked with a small dot.
// A click plays the key into the chord memory's input keyboard state (the
// framework keyboard's own handling), which selects it. Message thread.
class InputMidiKeyBoardComponent : public OrvaneKeyboardComponent
{
public:
    using OrvaneKeyboardComponent::OrvaneKeyboardComponent;

    bool isChosen (int note) const override { return note == selectedKey; }
    void drawKeyMarker (juce::Graphics& g, int x, int y, int width, int height) override;

    int selectedKey = -1; // set by the page, which repaints
};
