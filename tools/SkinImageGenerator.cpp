// Draws the Default skin's control images into a skin folder, each at scale 1
// and as its "@2" variant: knob strips with a disabled column, the fader
// thumb, the wheel strip, toggle, push and tab buttons (off and on rows), the navigation arrows,
// the meter background and the keyboard's keys. Every size is a whole number
// of pixels at both scales, so edges fall on pixel boundaries.
//
//   pyx_skin_image_generator <skin folder>

#include "tools/DefaultSkinImages.h"
#include "tools/PngFile.h"
#include "ui/controls/Palette.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <iostream>

namespace
{
namespace palette = pyx::palette;
using juce::Colour;

constexpr float pi = juce::MathConstants<float>::pi;
// JUCE measures arc angles in radians clockwise from twelve o'clock, so the knob runs from half
// past seven to half past four: a sweep of 1.5 pi, or 270 degrees, with the gap at the bottom.
constexpr float knobStartAngle = -0.75f * pi;
constexpr float knobEndAngle = 0.75f * pi;

// One image of the skin, drawn at a scale into a graphics context of its size.
struct SkinImage
{
    // Held as a bare pointer, not a copy, so the characters must outlive the image; writeImage
    // builds the file name from it.
    const char* name;
    int width, height;   // at scale 1
    // The context arrives without a transform: the function must multiply its own coordinates by
    // scale, and stay within width * scale by height * scale.
    std::function<void (juce::Graphics&, float scale)> draw;
};

//==============================================================================
void drawKnobFrame (juce::Graphics& g, juce::Rectangle<float> frame, float position, bool enabled)
{
    // Measures below are fractions of the frame's width, so one routine serves both knob sizes at
    // both scales. The frame is expected to be square.
    const auto size = frame.getWidth();
    const auto centre = frame.getCentre();
    const auto valueColour = enabled ? palette::accent : palette::textDim.withMultipliedAlpha (0.6f);
    // The stroke straddles this radius: 0.42 plus half of 0.08 reaches 0.46 of the size, short of
    // the frame's edge at 0.5, so the arc doesn't run into the neighbouring frames of the strip.
    const auto trackRadius = size * 0.42f;
    const auto trackWidth = size * 0.08f;

    juce::Path track;
    track.addCentredArc (centre.x, centre.y, trackRadius, trackRadius, 0.0f, knobStartAngle, knobEndAngle, true);
    g.setColour (palette::recess);
    g.strokePath (track, juce::PathStrokeType (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Position runs from 0 to 1 and maps linearly onto the sweep; 0.5 gives angle 0, which points
    // straight up.
    const auto angle = knobStartAngle + position * (knobEndAngle - knobStartAngle);

    // At position 0 the value arc would have no length, so the bare track is left showing.
    if (position > 0.0f)
    {
        juce::Path value;
        value.addCentredArc (centre.x, centre.y, trackRadius, trackRadius, 0.0f, knobStartAngle, angle, true);
        g.setColour (valueColour);
        g.strokePath (value, juce::PathStrokeType (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The body's radius is 0.32 of the size and the track's inner edge lies at 0.38, which leaves
    // a ring of 0.06 between them.
    const auto body = juce::Rectangle<float> (size * 0.64f, size * 0.64f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (palette::panelRaised.brighter (enabled ? 0.15f : 0.0f), body.getTopLeft(),
                                             palette::panel, body.getBottomLeft(), false));
    g.fillEllipse (body);
    g.setColour (palette::panelEdge);
    // Insetting by half the line width keeps the outline's outer edge on the body's edge instead
    // of outside it.
    g.drawEllipse (body.reduced (size * 0.0125f), size * 0.025f);

    const auto inner = size * 0.1f, outer = size * 0.29f;
    // Turns the arc's angle into a unit vector. Y grows downwards, hence the minus: angle 0 gives
    // (0, -1), straight up, so the pointer agrees with the end of the value arc.
    const auto direction = juce::Point<float> (std::sin (angle), -std::cos (angle));
    g.setColour (enabled ? palette::text : palette::textDim);
    g.drawLine ({ centre + direction * inner, centre + direction * outer }, size * 0.06f);
}

// Lays out knobFrames square frames from top to bottom, lowest position first, in two columns:
// enabled on the left, disabled on the right. The lambda captures size by value because it runs
// after this function has returned.
SkinImage knobStrip (const char* name, int size)
{
    return { name, 2 * size, size * pyx::skin::knobFrames, [size] (juce::Graphics& g, float scale)
    {
        const auto s = (float) size * scale;

        for (int i = 0; i < pyx::skin::knobFrames; ++i)
        {
            // Dividing by the frame count less one makes the first frame exactly 0 and the last
            // exactly 1, so both ends of the travel are drawn. This needs at least two frames.
            const auto position = (float) i / (float) (pyx::skin::knobFrames - 1);
            drawKnobFrame (g, { 0.0f, (float) i * s, s, s }, position, true);
            drawKnobFrame (g, { s, (float) i * s, s, s }, position, false);
        }
    } };
}

void drawFaderThumb (juce::Graphics& g, float scale)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) pyx::skin::faderThumbWidth,
                                              (float) pyx::skin::faderThumbHeight) * scale;
    g.setGradientFill (juce::ColourGradient (palette::panelRaised.brighter (0.2f), area.getTopLeft(),
                                             palette::panelRaised, area.getBottomLeft(), false));
    g.fillRoundedRectangle (area, 2.0f * scale);
    g.setColour (palette::panelEdge);
    // A line of width scale, inset by half of that, covers whole pixels: at scale 1 it fills the
    // span from 0 to 1 rather than straddling an edge.
    g.drawRoundedRectangle (area.reduced (0.5f * scale), 2.0f * scale, scale);
    g.setColour (palette::accent);
    g.fillRect (juce::Rectangle<float> (3.0f, 5.0f, (float) pyx::skin::faderThumbWidth - 6.0f, 2.0f) * scale);
}

// Draws the wheel's frames one below the other, position 0 at the top of the strip and position 1
// at the bottom.
void drawWheelStrip (juce::Graphics& g, float scale)
{
    const auto w = (float) pyx::skin::wheelWidth * scale;
    const auto h = (float) pyx::skin::wheelFrameHeight * scale;

    for (int i = 0; i < pyx::skin::wheelFrames; ++i)
    {
        const auto frame = juce::Rectangle<float> (0.0f, (float) i * h, w, h);
        const auto position = (float) i / (float) (pyx::skin::wheelFrames - 1);
        g.setColour (palette::recess);
        g.fillRoundedRectangle (frame, 3.0f * scale);

        // Ridges turn with the wheel; the cylinder is lit in the middle.
        g.saveState();
        // The ridge loop starts above the frame and may run past its lower end, so without this
        // clip it would paint over the border and the neighbouring frame.
        g.reduceClipRegion (frame.reduced (2.0f * scale).toNearestInt());
        const auto pitch = 4.0f * scale;
        // The full travel shifts the ridges by 40 pixels at scale 1, ten times the pitch of 4, and
        // the remainder is all that shows. Position 0.05 shifts by 2 pixels; positions 0 and 1
        // both give 0.
        const auto offset = std::fmod (position * 40.0f * scale, pitch);

        // Starting one pitch early keeps the top of the frame covered whatever the offset is.
        for (auto y = frame.getY() - pitch + offset; y < frame.getBottom(); y += pitch)
        {
            // 0 at the frame's middle and 1 at its upper and lower edges, so the brightening falls
            // from 0.3 to nothing.
            const auto fromCentre = std::abs ((y - frame.getCentreY()) / (h * 0.5f));
            g.setColour (palette::panelRaised.brighter (0.3f * (1.0f - fromCentre)));
            g.fillRect (juce::Rectangle<float> (frame.getX() + 2.0f * scale, std::round (y), w - 4.0f * scale, scale));
        }

        // The mark rises from 4 pixels above the bottom at position 0 to 4 below the top at
        // position 1, counted at scale 1. Its bar reaches one pixel to either side of markY and so
        // stays inside the clip.
        const auto markY = std::round (frame.getBottom() - 4.0f * scale - position * (h - 8.0f * scale));
        g.setColour (palette::accent);
        g.fillRect (juce::Rectangle<float> (frame.getX() + 2.0f * scale, markY - scale, w - 4.0f * scale, 2.0f * scale));
        // The clip must be lifted before the outline is drawn, since that line lies within the
        // two-pixel margin the clip cuts off.
        g.restoreState();

        g.setColour (palette::panelEdge);
        g.drawRoundedRectangle (frame.reduced (0.5f * scale), 3.0f * scale, scale);
    }
}

//==============================================================================
// A button strip of two rows: off above, on below. Tab and push faces are
// translucent, so the label and outline the background holds under them show.
using ButtonFace = std::function<void (juce::Graphics&, juce::Rectangle<float>, bool on, float scale)>;

SkinImage buttonStrip (const char* name, int width, int height, ButtonFace face)
{
    // The face is copied into the lambda and called once per row. Rows are placed in scale 1 units
    // and then multiplied: with a height of 16 the on row would start at 16, or at 32 for scale 2.
    return { name, width, 2 * height, [width, height, face] (juce::Graphics& g, float scale)
    {
        for (int row = 0; row < 2; ++row)
            face (g, juce::Rectangle<float> (0.0f, (float) (row * height), (float) width, (float) height) * scale,
                  row == 1, scale);
    } };
}

void drawToggleFace (juce::Graphics& g, juce::Rectangle<float> area, bool on, float scale)
{
    const auto body = area.reduced (scale);
    g.setColour (on ? palette::panelRaised.brighter (0.1f) : palette::panelRaised);
    g.fillRoundedRectangle (body, 2.0f * scale);
    g.setColour (on ? palette::accent : palette::panelEdge);
    g.drawRoundedRectangle (body.reduced (0.5f * scale), 2.0f * scale, scale);

    const auto led = juce::Rectangle<float> (4.0f * scale, 4.0f * scale).withCentre (body.getCentre());
    g.setColour (on ? palette::accent : palette::recess);
    g.fillEllipse (led);
}

// The push button's outline lies in the background at the button's own size,
// so the strip only lights the pressed button: it stretches to any width.
void drawPushFace (juce::Graphics& g, juce::Rectangle<float> area, bool on, float scale)
{
    // The off row gets no drawing at all and stays transparent, because writeImage starts from a
    // cleared image.
    if (on)
        pyx::skin::drawPushButtonOnLook (g, area, scale);
}

void drawTabFace (juce::Graphics& g, juce::Rectangle<float> area, bool on, float scale)
{
    if (on)
    {
        g.setColour (palette::accent.withAlpha (0.14f));
        // The tint stops where the two-pixel line below begins, so the two don't overlap.
        g.fillRect (area.withTrimmedBottom (2.0f * scale));
    }

    g.setColour (on ? palette::accent : palette::panelEdge);
    g.fillRect (area.withTop (area.getBottom() - (on ? 2.0f : 1.0f) * scale));
}

// A two-frame arrow strip: rows off (normal) and on (pressed).
SkinImage arrowStrip (const char* name, bool pointsLeft)
{
    const auto size = pyx::skin::arrowSize;
    return { name, size, 2 * size, [size, pointsLeft] (juce::Graphics& g, float scale)
    {
        for (int row = 0; row < 2; ++row)
        {
            const auto frame = juce::Rectangle<float> (0.0f, (float) (row * size), (float) size, (float) size) * scale;
            const auto box = frame.reduced (3.0f * scale, 2.0f * scale);
            juce::Path arrow;
            // The first two points form the upright base and the third is the tip at mid height;
            // pointsLeft swaps the sides they lie on.
            arrow.addTriangle (pointsLeft ? box.getRight() : box.getX(), box.getY(),
                               pointsLeft ? box.getRight() : box.getX(), box.getBottom(),
                               pointsLeft ? box.getX() : box.getRight(), box.getCentreY());
            g.setColour (row == 1 ? palette::accent : palette::textDim);
            g.fillPath (arrow);
        }
    } };
}

// The update indicator: an accent dot with an upward chevron, rows off and on.
SkinImage updateBadgeStrip()
{
    const auto size = pyx::skin::badgeSize;
    return { pyx::skin::updateBadge, size, 2 * size, [size] (juce::Graphics& g, float scale)
    {
        for (int row = 0; row < 2; ++row)
        {
            const auto frame = juce::Rectangle<float> (0.0f, (float) (row * size), (float) size, (float) size) * scale;
            const auto dot = frame.reduced (1.0f * scale);
            g.setColour (row == 1 ? palette::accent.brighter (0.2f) : palette::accent);
            g.fillEllipse (dot);

            juce::Path chevron;
            const auto c = dot.getCentre();
            // The chevron spans r to each side of the centre and 0.6 r above and below it. Its
            // middle point has the smaller y, which makes it point up.
            const auto r = dot.getWidth() * 0.22f;
            chevron.startNewSubPath (c.x - r, c.y + r * 0.6f);
            chevron.lineTo (c.x, c.y - r * 0.6f);
            chevron.lineTo (c.x + r, c.y + r * 0.6f);
            g.setColour (palette::panel);
            g.strokePath (chevron, juce::PathStrokeType (1.5f * scale, juce::PathStrokeType::curved,
                                                         juce::PathStrokeType::rounded));
        }
    } };
}

void drawMeterSegments (juce::Graphics& g, float scale)
{
    const auto w = (float) pyx::skin::meterWidth * scale;
    const auto h = (float) pyx::skin::meterHeight * scale;
    g.setColour (palette::recess);
    g.fillRect (0.0f, 0.0f, w, h);

    // The unlit slots under the meter's one-pixel bars.
    g.setColour (palette::panelRaised);
    // Steps of two leave a column of the recess colour between slots: they fill columns 0, 2, 4
    // and so on, and stop one pixel short of the top and bottom.
    for (int x = 0; x < pyx::skin::meterWidth; x += 2)
        g.fillRect ((float) x * scale, scale, scale, h - 2.0f * scale);
}

//==============================================================================
// Key images: rows up and pressed.
using KeyFace = std::function<void (juce::Graphics&, juce::Rectangle<float>, bool pressed, float scale)>;

SkinImage keyStrip (const char* name, int width, int height, KeyFace face)
{
    return { name, width, 2 * height, [width, height, face] (juce::Graphics& g, float scale)
    {
        for (int row = 0; row < 2; ++row)
            face (g, juce::Rectangle<float> (0.0f, (float) (row * height), (float) width, (float) height) * scale,
                  row == 1, scale);
    } };
}

// A white key with its separator on the right; the range's first key also has
// an edge on the left, its last none on the right.
KeyFace whiteKeyFace (bool edgeLeft, bool edgeRight)
{
    return [edgeLeft, edgeRight] (juce::Graphics& g, juce::Rectangle<float> area, bool pressed, float scale)
    {
        // The key's body gives up one scaled pixel on each side that carries a line, so separator
        // and body don't overlap.
        const auto key = area.withTrimmedRight (edgeRight ? 0.0f : scale).withTrimmedLeft (edgeLeft ? scale : 0.0f);
        juce::Path shape;
        // The four flags select the corners to round: the top two stay square, the bottom two are
        // rounded.
        shape.addRoundedRectangle (key.getX(), key.getY(), key.getWidth(), key.getHeight(), 2.0f * scale, 2.0f * scale,
                                   false, false, true, true);
        g.setColour (pressed ? Colour (0xffb9c2cc) : Colour (0xffdfe3e8));
        g.fillPath (shape);

        if (pressed)
        {
            g.setColour (palette::accent);
            // Cuts a bar 3 pixels high at scale 1, from 4 to 1 above the key's bottom, and pulls
            // it in by one pixel at each side.
            g.fillRect (key.withTop (key.getBottom() - 4.0f * scale).withTrimmedBottom (scale).reduced (scale, 0.0f));
        }

        g.setColour (Colour (0xff8e97a3));

        if (! edgeRight)
            g.fillRect (area.withLeft (area.getRight() - scale));

        if (edgeLeft)
            g.fillRect (area.withWidth (scale));
    };
}

KeyFace blackKeyFace (float highlightShift)
{
    return [highlightShift] (juce::Graphics& g, juce::Rectangle<float> area, bool pressed, float scale)
    {
        g.setColour (pressed ? palette::panelRaised : Colour (0xff0d0f12));
        g.fillRoundedRectangle (area, 1.5f * scale);
        // The cap sits one pixel inside the key and ends 5 above its bottom. A shift of -0.5 makes
        // the side margins 0.5 and 1.5 pixels at scale 1, or 1 and 3 at scale 2.
        const auto cap = area.reduced (1.0f * scale).withTrimmedBottom (4.0f * scale)
                             .translated (highlightShift * scale, 0.0f);
        g.setGradientFill (juce::ColourGradient (pressed ? palette::accent.withAlpha (0.55f) : palette::panelRaised,
                                                 cap.getTopLeft(), Colour (0xff15181c), cap.getBottomLeft(), false));
        g.fillRoundedRectangle (cap, scale);
    };
}

std::vector<SkinImage> defaultSkinImages()
{
    using namespace pyx::skin;
    // Entries written out in braces give the size of the whole strip, as the wheel does with its
    // frame height times frame count; the strip helpers multiply by their rows themselves. A size
    // that disagrees with the draw function would crop the picture or leave empty space.
    std::vector<SkinImage> images {
        knobStrip (knob, knobSize),
        knobStrip (smallKnob, smallKnobSize),
        { faderThumb, faderThumbWidth, faderThumbHeight, drawFaderThumb },
        { wheel, wheelWidth, wheelFrameHeight * wheelFrames, drawWheelStrip },
        buttonStrip (toggle, buttonWidth, buttonHeight, drawToggleFace),
        buttonStrip (pushButton, buttonWidth, buttonHeight, drawPushFace),
        buttonStrip (tab, tabWidth, tabHeight, drawTabFace),
        arrowStrip (leftArrow, true),
        arrowStrip (rightArrow, false),
        updateBadgeStrip(),
        { meterSegments, meterWidth, meterHeight, drawMeterSegments },
        keyStrip (blackKeyLeft, blackKeyWidth, blackKeyHeight, blackKeyFace (-0.5f)),
        keyStrip (blackKeyCenter, blackKeyWidth, blackKeyHeight, blackKeyFace (0.0f)),
        keyStrip (blackKeyRight, blackKeyWidth, blackKeyHeight, blackKeyFace (0.5f)),
        keyStrip (firstKey, whiteKeyWidth, whiteKeyHeight, whiteKeyFace (true, false)),
        keyStrip (lastKey, whiteKeyWidth, whiteKeyHeight, whiteKeyFace (false, true)),
    };

    // These keys have no left edge of their own, since the separator on the right of the key
    // before them serves as the border.
    for (auto* name : whiteKeys)
        images.push_back (keyStrip (name, whiteKeyWidth, whiteKeyHeight, whiteKeyFace (false, false)));

    return images;
}

bool writeImage (const SkinImage& image, const juce::File& folder, int scale)
{
    // The final true clears the pixels to transparent, which rounded corners and faces that leave
    // parts unpainted rely on.
    juce::Image pixels (juce::Image::ARGB, image.width * scale, image.height * scale, true);
    {
        // The context lives in its own block so that it is destroyed, and its drawing completed,
        // before the pixels are read for the PNG.
        juce::Graphics g (pixels);
        image.draw (g, (float) scale);
    }

    return writePngFile (pixels, folder.getChildFile (pyx::skin::fileName (image.name, scale)));
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: pyx_skin_image_generator <skin folder>\n";
        // Exit status 2 means wrong usage, 1 a folder or image that could not be written, 0
        // success.
        return 2;
    }

    // getChildFile returns an absolute path unchanged, so the argument may be absolute or relative
    // to the working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    // A folder that already exists counts as success, so the tool can be run again on the same
    // skin.
    if (! folder.createDirectory())
        return 1;

    for (const auto& image : defaultSkinImages())
    {
        for (auto scale : { 1, 2 })
        {
            // The first failure ends the run; images written before it stay in the folder.
            if (! writeImage (image, folder, scale))
            {
                std::cerr << "pyx_skin_image_generator: could not write " << image.name << "\n";
                return 1;
            }
        }
    }

    return 0;
}
