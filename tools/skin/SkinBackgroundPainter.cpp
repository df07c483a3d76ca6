/*
 * Paints the skin's generated images from layout rows: whole canvases with what lies on them, and
 * single images for captions, highlights, button strips and backdrops. Each public method makes
 * its own image and scales the graphics context, so the private painters work in skin pixels at
 * either scale. For a canvas, placeRow finds where a row lies, liesOn keeps the rows of that
 * canvas, and frames are painted before the rest. The font is the only state and painting does not
 * change it, so the calls may come in any order.
 */
#include "tools/skin/SkinBackgroundPainter.h"

#include "tools/DefaultSkinImages.h"
#include "tools/skin/SkinLayoutResolver.h"
#include "ui/controls/Palette.h"

#include <algorithm>

namespace pyx::skin
{
namespace
{
namespace palette = pyx::palette;

// The background's own shades around the control palette.
const juce::Colour window { 0xff101317 };
const juce::Colour pageFill { 0xff1f242a };
const juce::Colour recessEdge { 0xff2b3139 };
const juce::Colour titleColour { titleArgb };
const juce::Colour labelColour { labelArgb };

constexpr float titleHeight = 11.0f, labelHeight = 10.0f;
constexpr float sectionCorner = 6.0f;

// A dialog placed in several parents has a row in each, all of its one image:
// its controls belong to every one of them.
bool liesOn (const RowPlacement& placement, const LayoutRow& canvas)
{
    // The background takes the rows that have a place but no page; rows on a page go into that
    // page's image.
    if (canvas.kind != Kind::page)
        return placement.page == nullptr;

    // Compared by name because placeRow points at the first page row of that name. With a dialog
    // placed under two parents, comparing addresses would leave the second row's canvas without
    // its controls.
    return placement.page != nullptr && placement.page->name == canvas.name;
}

// A page titled by a label of the editor keeps the divider under its title row.
bool hasTitleLabel (const LayoutTable& table, const LayoutRow& page)
{
    // Looks at the direct parent only, so a title row inside a section of the page does not count.
    return std::any_of (table.rows.begin(), table.rows.end(),
                        [&page] (const LayoutRow& row) { return row.kind == Kind::title && row.parent == page.name; });
}
} // namespace

SkinBackgroundPainter::SkinBackgroundPainter (juce::Font displayFace) : face (std::move (displayFace)) {}

juce::Image SkinBackgroundPainter::paintCanvas (const LayoutTable& table, const LayoutRow& canvas, int scale) const
{
    // Only the unnamed background, the main window's, goes without a frame.
    const auto isFramed = canvas.kind == Kind::page || canvas.name.isNotEmpty();

    // A frame's rounded corners leave pixels unpainted and need alpha; the window is filled edge
    // to edge and does without. A 334 x 282 page at scale 2 becomes 668 x 564 pixels.
    juce::Image image (isFramed ? juce::Image::ARGB : juce::Image::RGB, canvas.w * scale, canvas.h * scale, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));

    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) canvas.w, (float) canvas.h);

    if (isFramed)
        paintFrame (g, bounds, canvas.label, true, canvas.label.isNotEmpty() || hasTitleLabel (table, canvas));
    else
        g.fillAll (window);

    // Frames first, so that every label lies on its section.
    for (auto framesPass : { true, false })
    {
        for (const auto& row : table.rows)
        {
            // In the first pass a knob gives false != true and is skipped while a section goes
            // through; in the second pass it is the other way round. The canvas itself is already
            // painted above.
            if (&row == &canvas || (row.kind == Kind::section) != framesPass)
                continue;

            const auto placement = placeRow (table, row);

            // Rows without a place are left out, and so are pages, which are canvases of their
            // own.
            if (! placement || ! liesOn (*placement, canvas) || row.kind == Kind::page)
                continue;

            if (row.kind == Kind::section)
                paintFrame (g, placement->area.toFloat(), row.label, false, false);
            else
                paintRow (g, row, placement->area.toFloat());
        }
    }

    return image;
}

juce::Image SkinBackgroundPainter::paintCaption (const LayoutRow& row, int scale) const
{
    juce::Image image (juce::Image::ARGB, row.w * scale, row.h * scale, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    paintText (g, row.label, { 0.0f, 0.0f, (float) row.w, (float) row.h }, labelHeight, juce::Justification::centredTop,
               labelColour);
    return image;
}

juce::Image SkinBackgroundPainter::paintHighlight (const LayoutRow& row, int scale) const
{
    // Twice the row's height, one half for each state: a 20 px high row at scale 2 gives an image
    // 80 pixels high.
    juce::Image image (juce::Image::ARGB, row.w * scale, 2 * row.h * scale, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));

    for (auto highlighted : { false, true })
    {
        // The highlighted outline is 2 px wide and centred on the edge of this area, so the 1 px
        // inset keeps it within its own half of the image.
        const auto area = juce::Rectangle<float> (0.0f, highlighted ? (float) row.h : 0.0f, (float) row.w, (float) row.h)
                              .reduced (1.0f);
        g.setColour (palette::accent.withAlpha (highlighted ? 0.16f : 0.06f));
        g.fillRoundedRectangle (area, sectionCorner);
        g.setColour (palette::accent.withAlpha (highlighted ? 0.9f : 0.4f));
        g.drawRoundedRectangle (area, sectionCorner, highlighted ? 2.0f : 1.0f);
    }

    return image;
}

juce::Image SkinBackgroundPainter::paintButtonStrip (const LayoutRow& row, int scale) const
{
    juce::Image image (juce::Image::ARGB, row.w * scale, 2 * row.h * scale, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));

    for (auto on : { false, true })
    {
        const auto area = juce::Rectangle<float> (0.0f, on ? (float) row.h : 0.0f, (float) row.w, (float) row.h);
        paintButtonFace (g, row.label, area);

        // Goes over the finished face, so the two halves share face and label and differ only by
        // this look.
        if (on)
            drawPushButtonOnLook (g, area, 1.0f);
    }

    return image;
}

juce::Image SkinBackgroundPainter::paintBackdrop (const LayoutRow& row, int scale) const
{
    juce::Image image (juce::Image::ARGB, row.w * scale, row.h * scale, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    // The empty label makes paintText return at once, which leaves the face alone.
    paintButtonFace (g, {}, { 0.0f, 0.0f, (float) row.w, (float) row.h });
    return image;
}

void SkinBackgroundPainter::paintFrame (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title,
                                        bool raised, bool divided) const
{
    g.setColour (raised ? pageFill : palette::panel);
    g.fillRoundedRectangle (area, sectionCorner);
    g.setColour (palette::panelEdge);
    // A 1 px stroke is centred on its path. The half pixel inset keeps it whole, since for a
    // canvas the area ends at the image's edge and the outer half would be cut off.
    g.drawRoundedRectangle (area.reduced (0.5f), sectionCorner, 1.0f);

    if (title.isNotEmpty())
        paintText (g, title.toUpperCase(), { area.getX() + 10.0f, area.getY() + 5.0f, area.getWidth() - 20.0f, 14.0f },
                   titleHeight, juce::Justification::centredLeft, titleColour, 0.14f);

    // Sections are not raised, so they get no divider whatever the second flag says.
    if (raised && divided)
    {
        // Pages carry a divider under their title row.
        g.setColour (palette::panelEdge);
        // 26 px down clears the title text, which ends at 19, and the close button, which ends at
        // 4 + 18 = 22.
        g.fillRect (area.getX() + 8.0f, area.getY() + 26.0f, area.getWidth() - 16.0f, 1.0f);
    }
}

// Paints what stays the same behind a control, such as its recess and label. The moving or
// switching part comes from the image that the layout file names for the control.
void SkinBackgroundPainter::paintRow (juce::Graphics& g, const LayoutRow& row, juce::Rectangle<float> area) const
{
    const auto& label = row.label;
    // Centred under the control and 60 px wide whatever the control's width: a 40 px knob at 64,
    // 166 with a gap of 1 gets its label at x 54 to 114 and y 207 to 218.
    const auto below = [&] (float gap)
    {
        return juce::Rectangle<float> (area.getCentreX() - 30.0f, area.getBottom() + gap, 60.0f, 11.0f);
    };

    switch (row.kind)
    {
        case Kind::display:
            paintRecess (g, area, 4.0f);
            break;

        case Kind::fader:
            // The slot is 6 px wide however wide the row is, and stops 4 px short of it at both
            // ends.
            paintRecess (g, area.withSizeKeepingCentre (6.0f, area.getHeight() - 8.0f), 3.0f);
            paintText (g, label, below (1.0f), labelHeight, juce::Justification::centredTop, labelColour);
            break;
        case Kind::knob:
        case Kind::smallKnob:
            paintText (g, label, below (1.0f), labelHeight, juce::Justification::centredTop, labelColour);
            break;

        case Kind::wheel:
            // The recess reaches 2 px beyond the wheel, so the label's gap of 3 leaves 1 px
            // between them.
            paintRecess (g, area.expanded (2.0f), 4.0f);
            paintText (g, label, below (3.0f), labelHeight, juce::Justification::centredTop, labelColour);
            break;

        case Kind::pan:
            paintRecess (g, area.withSizeKeepingCentre (area.getWidth() - 8.0f, 4.0f), 2.0f);
            g.setColour (recessEdge);
            g.fillRect (area.getCentreX() - 0.5f, area.getY(), 1.0f, area.getHeight());
            paintText (g, label, below (3.0f), labelHeight, juce::Justification::centredTop, labelColour);
            break;

        case Kind::meter:
            paintRecess (g, area.expanded (1.0f), 2.0f);
            paintText (g, label, below (3.0f), labelHeight, juce::Justification::centredTop, labelColour);
            break;

        case Kind::toggle:
            // Only 64 px are kept for the label. The settings page leaves it empty and puts its
            // longer wording in text rows beside the switches.
            paintText (g, label, { area.getRight() + 4.0f, area.getY(), 64.0f, area.getHeight() }, labelHeight,
                       juce::Justification::centredLeft, labelColour);
            break;

        case Kind::button:
            paintButtonFace (g, label, area);
            break;

        case Kind::tab:
            paintText (g, label, area.translated (0.0f, -1.0f), labelHeight, juce::Justification::centred, titleColour);
            break;

        case Kind::close:
        {
            // On an 18 px button this takes 5.76 px off each side and leaves a cross 6.48 px wide.
            const auto cross = area.reduced (area.getWidth() * 0.32f);
            g.setColour (labelColour);
            g.drawLine ({ cross.getTopLeft(), cross.getBottomRight() }, 1.5f);
            g.drawLine ({ cross.getBottomLeft(), cross.getTopRight() }, 1.5f);
            break;
        }

        case Kind::field:
            paintRecess (g, area, 3.0f);
            paintText (g, label, { area.getX() - 66.0f, area.getY(), 60.0f, area.getHeight() }, labelHeight,
                       juce::Justification::centredRight, labelColour);
            break;

        case Kind::number:
            paintRecess (g, area, 3.0f);
            // Runs 10 px past the box on both sides, so a label may be wider than its number, and
            // ends 3 px above it.
            paintText (g, label, { area.getX() - 10.0f, area.getY() - 14.0f, area.getWidth() + 20.0f, 11.0f },
                       labelHeight, juce::Justification::centredTop, labelColour);
            break;

        case Kind::text:
            // The row's height chooses the look: 16 px gives 12 px text in the label colour, while
            // 20 px gives 15 px text in the title colour with wider spacing.
            paintText (g, label, area, area.getHeight() * 0.75f, juce::Justification::centredLeft,
                       area.getHeight() >= 20.0f ? titleColour : labelColour, area.getHeight() >= 20.0f ? 0.08f : 0.02f);
            break;

        // These add nothing here; a section's frame, for one, is painted by paintCanvas. With no
        // default case, a compiler that checks enum switches can report a new kind that has no
        // case yet.
        case Kind::background:
        case Kind::section:
        case Kind::page:
        case Kind::arrow:
        case Kind::highlight:
        case Kind::caption:
        case Kind::faceButton:
        case Kind::backdrop:
        case Kind::keyboard:
        case Kind::place:
        case Kind::layer:
        case Kind::title:
            break;
    }
}

void SkinBackgroundPainter::paintButtonFace (juce::Graphics& g, const juce::String& label,
                                             juce::Rectangle<float> area) const
{
    // At 4 % white, whatever lies behind the button still shows through its face.
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (palette::panelEdge.brighter (0.25f));
    g.drawRoundedRectangle (area.reduced (0.5f), 3.0f, 1.0f);
    paintText (g, label, area, labelHeight, juce::Justification::centred, labelColour);
}

void SkinBackgroundPainter::paintText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                       float height, juce::Justification justification, juce::Colour colour,
                                       float kerning) const
{
    if (text.isEmpty())
        return;

    g.setColour (colour);
    // Both calls return a new font, so the shared face keeps its own height and spacing.
    g.setFont (face.withHeight (height).withExtraKerningFactor (kerning));
    // The last argument turns the ellipsis off, so a label too long for its area is cut with no
    // sign of it.
    g.drawText (text, area, justification, false);
}

void SkinBackgroundPainter::paintRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner) const
{
    g.setColour (palette::recess);
    g.fillRoundedRectangle (area, corner);
    g.setColour (recessEdge);
    g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);
}
} // namespace pyx::skin
