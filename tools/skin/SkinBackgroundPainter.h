#pragma once

#include "tools/skin/SkinLayoutTable.h"

#include <juce_graphics/juce_graphics.h>

namespace pyx::skin
{
// Draws the Default skin's generated images from a layout table: a layout's
// background and each page with everything the rows put on them (frames,
// titles, labels, recesses), and the drop highlights. Drawn at scale 1 or 2
// in skin pixels, so the "@2" images are drawn at twice the size.
class SkinBackgroundPainter
{
public:
    explicit SkinBackgroundPainter (juce::Font displayFace);

    // The canvas of a layout's background row or of one page, with the rows
    // that lie on it. The main window's background fills the whole image; a
    // page, and a sub-layout's background, is a titled frame.
    juce::Image paintCanvas (const LayoutTable& table, const LayoutRow& canvas, int scale) const;
    // A caption: the row's label as a control's label is drawn, on a clear image.
    juce::Image paintCaption (const LayoutRow& row, int scale) const;
    // A drop highlight: the normal look above, the highlighted one below.
    juce::Image paintHighlight (const LayoutRow& row, int scale) const;
    // A button that carries its own face: the face and label as the
    // background draws a push button's, off above, on (lit) below.
    juce::Image paintButtonStrip (const LayoutRow& row, int scale) const;
    // The face a control of one mode lies on: a push button's face without
    // its label.
    juce::Image paintBackdrop (const LayoutRow& row, int scale) const;

private:
    // A section's or a page's frame; a divided page has a divider under its title row.
    void paintFrame (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool raised,
                     bool divided) const;
    void paintRow (juce::Graphics& g, const LayoutRow& row, juce::Rectangle<float> area) const;
    void paintButtonFace (juce::Graphics& g, const juce::String& label, juce::Rectangle<float> area) const;
    void paintText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
                    juce::Justification justification, juce::Colour colour, float kerning = 0.03f) const;
    void paintRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner) const;

    juce::Font face;
};
} // namespace pyx::skin
