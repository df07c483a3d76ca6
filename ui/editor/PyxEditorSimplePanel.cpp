/*
 * Paints half of the skin image across the whole panel, or nothing without a valid image; a height
 * of 41 gives halves of 20 rows, so the last row is not drawn.
 */
#include "ui/editor/PyxEditorSimplePanel.h"

PyxEditor::SimplePanel::SimplePanel() = default;
PyxEditor::SimplePanel::~SimplePanel() = default;

void PyxEditor::SimplePanel::paint (juce::Graphics& g)
{
    const auto& image = getSkinImage();

    if (! image.isValid())
        return;

    const int half = image.getHeight() / 2;
    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, showLowerHalf ? half : 0, image.getWidth(), half);
}
