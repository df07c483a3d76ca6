/*
 * Renders components and builds test pictures in memory, so that drawing can be checked by its
 * pixels.
 */
#include "support/ComponentImages.h"

#include <set>

namespace pyx::test
{
juce::Image paintToImage (juce::Component& component, float scale)
{
    // At least one pixel each way, so that a component of zero size still yields a valid image.
    const auto w = juce::jmax (1, juce::roundToInt (component.getWidth() * scale));
    const auto h = juce::jmax (1, juce::roundToInt (component.getHeight() * scale));
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

juce::Image makeFramedImage (int width, int height, int frameW, int frameH, const juce::Array<juce::Colour>& colours)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    // Only whole frames count: a width of 100 with frames of 32 gives 3 columns, and the fifth
    // colour goes to column 1 of row 1.
    const auto columns = juce::jmax (1, width / juce::jmax (1, frameW));

    for (int i = 0; i < colours.size(); ++i)
    {
        g.setColour (colours[i]);
        g.fillRect ((i % columns) * frameW, (i / columns) * frameH, frameW, frameH);
    }

    return image;
}

int countColours (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    std::set<juce::uint32> colours;

    // Colours that differ only in alpha count as different.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            colours.insert (pixels.getPixelColour (x, y).getARGB());

    return (int) colours.size();
}
} // namespace pyx::test
