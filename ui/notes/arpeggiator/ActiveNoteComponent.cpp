/*
 * Fills and outlines the lit rows, and lets mouse clicks fall through to whatever lies beneath it.
 */
#include "ui/notes/arpeggiator/ActiveNoteComponent.h"

ActiveNoteComponent::ActiveNoteComponent()
{
    setName ("activeNotes");
    setInterceptsMouseClicks (false, false);
}

void ActiveNoteComponent::setNotes (int heldNotes, bool isAscending)
{
    if (heldNotes == count && isAscending == ascending)
        return;

    count = heldNotes;
    ascending = isAscending;
    repaint();
}

void ActiveNoteComponent::paint (juce::Graphics& g)
{
    const auto lit = juce::jmin (count, rows);
    const auto rowHeight = getHeight() / rows;

    // A count of 2 lights i = 4 and 5, the bottom rows, when ascending, and 0 and 1 otherwise;
    // anything above 6 lights all six.
    for (int i = ascending ? rows - lit : 0, last = ascending ? rows : lit; i < last; ++i)
    {
        const juce::Rectangle<int> row (0, i * rowHeight, getWidth(), rowHeight);
        g.setColour (colour.withAlpha (blockTransparency));
        g.fillRect (row);
        g.setColour (colour.withAlpha (borderTransparency));
        g.drawRect (row, borderThickness);
    }
}
