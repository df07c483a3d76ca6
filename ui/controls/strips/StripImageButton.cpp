/*
 * Draws a button by copying one frame out of an image that holds all its states. Setting the image
 * derives the frame size, and each paint picks the source frame from the toggle, pressed and
 * mouse-over states. While the frame size is zero, as it is without an image, painting falls back
 * to a plain outline.
 */
#include "ui/controls/strips/StripImageButton.h"

#include "ui/controls/Palette.h"

StripImageButton::StripImageButton (const juce::String& name, const juce::Image& image,
                                    bool inRows, bool overFrames)
    : juce::Button (name),
      stripImage (image),
      statesInRows (inRows),
      hasOverFrames (overFrames)
{
    updateFrameSize();
}

StripImageButton::~StripImageButton() = default;

void StripImageButton::setStripImage (const juce::Image& image, bool isHighResolution)
{
    if (image == stripImage && isHighResolution == highResolution)
        return;

    stripImage = image;
    highResolution = isHighResolution;
    updateFrameSize();

    if (stripImage.isValid() && ! stripImage.hasAlphaChannel())
        setOpaque (true);

    repaint();
}

void StripImageButton::updateFrameSize()
{
    const auto w = stripImage.getWidth();
    const auto h = stripImage.getHeight();

    // Halves each direction that holds two frames. A 40 by 60 strip with states in rows has frames
    // of 40 by 30; with over frames as well, 20 by 30.
    frameWidth = (statesInRows && ! hasOverFrames) ? w : w / 2;
    frameHeight = (! statesInRows && ! hasOverFrames) ? h : h / 2;
}

juce::Rectangle<int> StripImageButton::getDestination() const
{
    if (stretchToBounds)
        return getLocalBounds();

    // A high-resolution strip has two pixels per unit, so it is shown at half size. A 60 by 40
    // frame in a 100 by 100 button is drawn 30 by 20 at (35, 40).
    const auto shownW = highResolution ? frameWidth / 2 : frameWidth;
    const auto shownH = highResolution ? frameHeight / 2 : frameHeight;
    return { (getWidth() - shownW) / 2, (getHeight() - shownH) / 2, shownW, shownH };
}

void StripImageButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    // A held button shows its on frame even before its state flips.
    const auto on = down || getToggleState();

    if (frameWidth <= 0 || frameHeight <= 0)
    {
        paintFallback (g, on);
        return;
    }

    const auto dest = getDestination();
    // Over frames lie across the direction of the states: in the right column when states are in
    // rows, in the lower row when they are in columns.
    const auto ox = (over && hasOverFrames && statesInRows) ? frameWidth : 0;
    const auto oy = (over && hasOverFrames && ! statesInRows) ? frameHeight : 0;

    if (tintWithColour)
        g.setColour (tintColour);

    // With states in rows and frames of 20 by 30, a button that is on and under the mouse reads
    // from (20, 30).
    const auto sx = on ? (statesInRows ? ox : frameWidth) : ox;
    const auto sy = on ? (statesInRows ? frameHeight : oy) : oy;
    g.drawImage (stripImage, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(),
                 sx, sy, frameWidth, frameHeight, tintWithColour);

    if (! isEnabled())
    {
        // Darkens the button through the silhouette of its on frame.
        g.setColour (juce::Colour (0x66000000));
        g.drawImage (stripImage, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(),
                     ox, frameHeight, frameWidth, frameHeight, true);
    }
}

void StripImageButton::paintFallback (juce::Graphics& g, bool on)
{
    // Half a unit in from each edge, the one-unit outline falls wholly inside the bounds.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);

    if (area.isEmpty())
        return;

    const auto alpha = isEnabled() ? 1.0f : 0.4f;

    if (on)
    {
        g.setColour (pyx::palette::accent.withMultipliedAlpha (alpha));
        g.fillRoundedRectangle (area, 2.0f);
    }

    g.setColour (pyx::palette::textDim.withMultipliedAlpha (alpha));
    g.drawRoundedRectangle (area, 2.0f, 1.0f);
}
