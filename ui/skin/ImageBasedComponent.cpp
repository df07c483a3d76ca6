/*
 * Draws a skin image behind a panel's children and takes the panel's size from it. setSkinImage()
 * hands the image to the internal child and sets the bounds; a changed size then runs resized(),
 * which stretches the child again.
 */
#include "ui/skin/ImageBasedComponent.h"

ImageBasedComponent::InternalComponent::InternalComponent()
{
    setBufferedToImage (true);
    // Allowed because paint() scales the image to exactly this component's size and draws nothing
    // beyond it.
    setPaintingIsUnclipped (true);
    setInterceptsMouseClicks (false, false);
}

void ImageBasedComponent::InternalComponent::paint (juce::Graphics& g)
{
    if (! image.isValid() || g.isClipEmpty())
        return;

    const auto iw = image.getWidth(), ih = image.getHeight();
    const auto transform = (iw > 0 && ih > 0)
                               ? juce::AffineTransform::scale ((float) getWidth() / (float) iw,
                                                               (float) getHeight() / (float) ih)
                               : juce::AffineTransform();
    g.drawImageTransformed (image, transform);
}

ImageBasedComponent::ImageBasedComponent (const juce::String& name)
    : juce::Component (name)
{
    addAndMakeVisible (internalComponent);
}

ImageBasedComponent::~ImageBasedComponent()
{
    internalComponent.image = {};
}

void ImageBasedComponent::setSkinImage (const juce::Image& image, bool isHD, float scale)
{
    auto& current = internalComponent.image;

    if (image == current && isHD == imageIsHD && scale == imageScale)
        return;

    imageIsHD = isHD;
    imageScale = scale;

    if (image != current)
    {
        current = image;
        // JUCE skips painting what lies behind an opaque component, so this may hold only for a
        // valid image without alpha.
        internalComponent.setOpaque (image.isValid() && ! image.hasAlphaChannel());
        internalComponent.repaint();
    }

    // An "@2" image 400 pixels wide at scale 1.5 gives 400 × 0.75 = 300.
    const auto s = isHD ? scale * 0.5f : scale;
    setBounds (getX(), getY(), juce::roundToInt ((float) image.getWidth() * s),
               juce::roundToInt ((float) image.getHeight() * s));
}

void ImageBasedComponent::resized()
{
    internalComponent.setBounds (getLocalBounds());
    internalComponent.toBack();
}
