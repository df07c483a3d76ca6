/*
 * Paints a note as an active part, an inactive part or both, depending on how many of its steps
 * lie past the sequence end. The matrix supplies colours, opacities, scale and cell size, and
 * writes length, inactiveSteps and overflowSteps into the note before it is repainted. Length
 * edits go the other way, through the model.
 */
#include "ui/notes/arpeggiator/NoteComponent.h"

#include "ui/notes/arpeggiator/NoteMatrixComponent.h"

#include <cmath>

NoteComponent::NoteComponent (NoteMatrixComponent& grid, int noteStep, int notePitch, int noteOctave, int noteLength)
    : matrix (grid), step (noteStep), pitch (notePitch), octave (noteOctave), length (noteLength)
{
    addAndMakeVisible (resizer);
}

void NoteComponent::resized()
{
    const int w = juce::jmin (resizerWidth, getWidth());
    resizer.setBounds (getWidth() - w, 0, w, getHeight());
}

void NoteComponent::setLength (int newLength)
{
    // The length field is not touched here: the matrix updates it when the tree reports the
    // change.
    matrix.noteModel.setLength (step, pitch, octave, newLength);
}

namespace
{
// Left, top and bottom border bars of a block, and the right one when asked.
// border: the skin's thickness as given; thickness: the same, at least 0.
void fillBorder (juce::Graphics& g, int x, int y, int w, int h, int border, int thickness, bool left, bool right)
{
    // The side bars stop short of the top and bottom ones, so translucent corners are not painted
    // twice. With h = 17 and border = 2 they are 13 high.
    const int side = juce::jmax (0, h - 2 * border);

    if (left)
        g.fillRect (x, y + border, thickness, side);

    g.fillRect (x, y, w, thickness);
    g.fillRect (x, y + h - border, w, thickness);

    if (right)
        g.fillRect (x + w - border, y + border, thickness, side);
}
} // namespace

void NoteComponent::paint (juce::Graphics& g)
{
    const auto colour = findColour (NoteMatrixComponent::gridColourId, true);
    const int W = getWidth(), H = getHeight(), P = matrix.padding, B = matrix.borderThickness;
    const int b = juce::jmax (0, B), I = inactiveSteps, Ha = juce::jmax (0, H - 2 * P);
    const auto withOpacity = [&] (float alpha) { g.setColour (colour.withAlpha (alpha)); };

    if (I >= length)
    {
        const juce::Rectangle<int> block (P, P, juce::jmax (0, W - 2 * P), Ha);
        withOpacity (matrix.inactiveTransparency);
        g.fillRect (block);
        withOpacity (matrix.inactiveBorderTransparency);
        g.drawRect (block.toFloat(), 1.0f);
    }
    else if (I == 0)
    {
        const int Wa = juce::jmax (0, W - 2 * P);
        withOpacity (matrix.noteTransparency);
        g.fillRect (P, P, Wa, Ha);
        withOpacity (matrix.borderTransparency);
        fillBorder (g, P, P, Wa, Ha, B, b, true, true);
    }
    else
    {
        const auto cellPitch = (float) (matrix.noteWidth + matrix.horizontalGap);
        // A note at step 14 of length 4 in a 16-step sequence has I = 2. With 41-pixel cells, a
        // gap of 1 and scale 1, W is 167 and wi is 83, so the inactive part starts at 84, exactly
        // two cells in.
        const int wi = juce::jmin (W, (int) std::ceil ((cellPitch * I - matrix.horizontalGap) * matrix.scale));
        const int wa = W - wi, Wi = juce::jmax (0, wi - P), Wa = juce::jmax (0, wa - P);
        withOpacity (matrix.inactiveTransparency);
        g.fillRect (wa, P, Wi, Ha);
        withOpacity (matrix.noteTransparency);
        g.fillRect (P, P, Wa, Ha);
        withOpacity (matrix.borderTransparency);
        // The joint gets no border and no padding, so both parts read as one block.
        fillBorder (g, P, P, Wa, Ha, B, b, true, false);
        withOpacity (matrix.inactiveBorderTransparency);
        fillBorder (g, wa, P, Wi, Ha, B, b, false, true);
    }

    if (overflowSteps > 0)
    {
        const auto cellPitch = (float) (matrix.noteWidth + matrix.horizontalGap);
        // With length 4 and 2 steps beyond the bar, the label goes in the cell at index 1, the
        // last one inside the bar.
        const float left = cellPitch * (float) (length - overflowSteps - 1) * matrix.scale;
        const auto box = juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (left), 0,
                                                                  (int) std::ceil (left + matrix.noteWidth * matrix.scale),
                                                                  (int) std::ceil (matrix.noteHeight * matrix.scale));
        g.setColour (juce::Colours::white);
        g.drawText ("+" + juce::String (overflowSteps), box, juce::Justification::centredRight, true);
    }
}
