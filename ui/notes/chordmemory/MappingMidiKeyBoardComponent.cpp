/*
 * Turns a click into a key number and switches that key in the list of chosen keys. The point is
 * first reduced to a distance along the keyboard and a depth across it, so one search serves all
 * three orientations. The list changes in the keyboard's own mouseDown, before added mouse
 * listeners hear of the click, so they read the new chord.
 */
#include "ui/notes/chordmemory/MappingMidiKeyBoardComponent.h"

MappingMidiKeyBoardComponent::MappingMidiKeyBoardComponent (juce::MidiKeyboardState& keyboardState,
                                                            juce::KeyboardComponentBase::Orientation keyOrientation)
    : OrvaneKeyboardComponent (keyboardState, keyOrientation)
{
}

int MappingMidiKeyBoardComponent::findKeyAt (juce::Point<int> position) const
{
    if (! getLocalBounds().contains (position))
        return -1;

    const auto keyOrientation = getOrientation();
    // The last case has its lowest key at the bottom and measures upwards: y 30 in a height of 100
    // gives 70.
    const auto along = keyOrientation == horizontalKeyboard ? position.x
                     : keyOrientation == verticalKeyboardFacingLeft ? position.y
                                                                    : getHeight() - position.y;
    const auto across = keyOrientation == horizontalKeyboard ? position.y
                      : keyOrientation == verticalKeyboardFacingLeft ? getWidth() - position.x
                                                                     : position.x;
    const auto blackLength = (float) (keyOrientation == horizontalKeyboard ? getHeight() : getWidth())
                             * getBlackNoteLengthProportion();

    // Black keys overlap the white ones, so they must be tried first; a point between two of them
    // falls through to the white keys.
    if ((float) across < blackLength)
        if (const auto key = findKeyAmong ({ 1, 3, 6, 8, 10 }, (float) along); key >= 0)
            return key;

    return findKeyAmong ({ 0, 2, 4, 5, 7, 9, 11 }, (float) along);
}

int MappingMidiKeyBoardComponent::findKeyAmong (std::initializer_list<int> offsets, float along) const
{
    const auto lowest = getRangeStart(), highest = getRangeEnd();
    const auto currentKeyWidth = getKeyWidth();
    const auto origin = getKeyPosition (lowest, currentKeyWidth).getStart();

    // Starts at the multiple of 12 at or below the lowest key: for 21 that is 12, and the notes 12
    // to 20 are skipped.
    for (int octave = 12 * (lowest / 12); octave <= highest; octave += 12)
    {
        for (auto offset : offsets)
        {
            const auto note = octave + offset;

            if (note < lowest || note > highest)
                continue;

            const auto span = getKeyPosition (note, currentKeyWidth) - origin;

            // The end is excluded, so a point on the border of two white keys belongs to the
            // higher one.
            if (span.getStart() <= along && along < span.getEnd())
                return note;
        }
    }

    return -1;
}

void MappingMidiKeyBoardComponent::toggleKey (int key)
{
    if (chosenKeys.contains (key))
    {
        // A single removal would leave a note that is listed twice still chosen.
        chosenKeys.removeAllInstancesOf (key);
    }
    else
    {
        lastAddedKey = key;
        chosenKeys.add (key);
    }
}

void MappingMidiKeyBoardComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto key = findKeyAt (e.getPosition());

    if (key < 0)
        return;

    toggleKey (key);
    repaintKey (key);
}

void MappingMidiKeyBoardComponent::mouseUp (const juce::MouseEvent&)
{
    // The range test also rejects the initial -1, before a key was added.
    if (lastAddedKey >= getRangeStart() && lastAddedKey <= getRangeEnd())
        repaintKey (lastAddedKey);
}

void MappingMidiKeyBoardComponent::repaintKey (int key)
{
    repaint (getRectangleForKey (key).getSmallestIntegerContainer());
}
