#pragma once

#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"

// The chord keyboard of the chord-memory page: shows the notes of the chord
// being edited and lets a click switch one of them on or off. A click plays
// nothing and the pointer lights no key; the page reads the chosen keys after
// each click and sends them to the chord memory. Keys the chord memory's
// keyboard state holds down (a chord played while learning) are drawn
// pressed too; the chord's own keys are filled in the accent. Message thread.
class MappingMidiKeyBoardComponent : public OrvaneKeyboardComponent
{
public:
    MappingMidiKeyBoardComponent (juce::MidiKeyboardState& keyboardState, juce::KeyboardComponentBase::Orientation keyOrientation);

    // The key under a point of the keyboard's own (not a child's), black keys
    // first within their length, measured from the range's lowest key; -1 off every key.
    int findKeyAt (juce::Point<int> position) const;

    // Removes every occurrence of a chosen key, or appends a key not chosen.
    void toggleKey (int key);

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent& e) override;

    bool isChosen (int note) const override { return chosenKeys.contains (note); }

    juce::Array<int> chosenKeys; // the chord as shown; the page replaces it and repaints
    int lastAddedKey = -1;

private:
    int findKeyAmong (std::initializer_list<int> offsets, float along) const;
    void repaintKey (int key);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingMidiKeyBoardComponent)
};
