/*
 * Finds which square of the strip shows a given position, and uses the same square to decide which
 * points of the slider take the mouse. The clickable shape therefore follows the frame on show.
 */
#include "ui/controls/strips/StripImageSlider.h"

StripImageSlider::StripImageSlider (juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition)
{
}

StripImageSlider::~StripImageSlider() = default;

bool StripImageSlider::showsDisabledFrames() const
{
    return hasDisabledFrames && (! isEnabled() || (bool) getProperties().getWithDefault ("drawAsDisabled", false));
}

juce::Rectangle<int> StripImageSlider::getFrameArea (double proportion) const
{
    // Frames are square, so the width of one column gives their size; the minimum of 1 avoids
    // dividing by zero without an image.
    const auto frameSize = juce::jmax (1, stripImage.getWidth() / (hasDisabledFrames ? 2 : 1));
    const auto numFrames = stripImage.getHeight() / frameSize;

    if (! stripImage.isValid() || numFrames < 1)
        return {};

    // A strip 64 wide and 352 high with a disabled column has 11 frames of 32; proportion 0.5
    // picks frame 5, at y 160.
    const auto frameIndex = juce::jlimit (0, numFrames - 1, juce::roundToInt (proportion * (numFrames - 1)));
    const auto x = showsDisabledFrames() ? frameSize : 0;
    return juce::Rectangle<int> (x, frameIndex * frameSize, frameSize, frameSize)
               .getIntersection (stripImage.getBounds());
}

bool StripImageSlider::hitTest (int x, int y)
{
    if (! juce::Slider::hitTest (x, y))
        return false;

    if (alphaThreshold == 0 || ! stripImage.isValid())
        return true;

    const auto frame = getFrameArea (valueToProportionOfLength (getValue()));

    // Without a usable frame the whole rectangle takes the mouse.
    if (frame.isEmpty() || getWidth() <= 0 || getHeight() <= 0)
        return true;

    // Scales from slider to frame: x 25 in a slider 50 wide is column 50 of a 100-pixel frame.
    const auto fx = x * frame.getWidth() / getWidth();
    const auto fy = y * frame.getHeight() / getHeight();
    return stripImage.getPixelAt (frame.getX() + fx, frame.getY() + fy).getAlpha() > alphaThreshold;
}
