/*
 * Draws the key marker as a centred 4-pixel dot, 2 pixels above the bottom edge.
 */
#include "ui/notes/chordmemory/InputMidiKeyBoardComponent.h"

void InputMidiKeyBoardComponent::drawKeyMarker (juce::Graphics& g, int x, int y, int width, int height)
{
    g.fillEllipse ((float) x + (float) width * 0.5f - 2.0f, (float) (y + height - 6), 4.0f, 4.0f);
}
