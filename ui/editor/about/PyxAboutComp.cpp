/*
 * Builds the about box from a background, a credits picture laid over all of it and a version
 * label. Installing the pictures also lays the box out again, because the label's column depends
 * on which pair is in use.
 */
#include "ui/editor/about/PyxAboutComp.h"

#include "resources/AboutArt.h"
#include "ui/controls/lookandfeel/LookRole.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

PyxAboutComp::PyxAboutComp (const juce::String& versionText)
    : ImageBasedComponent ("AboutComponent")
{
    addAndMakeVisible (overlay);
    addAndMakeVisible (versionLabel);
    pyx::looks::setRole (versionLabel, pyx::looks::Role::aboutVersion);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xffd3d3d3));
    versionLabel.setText (makeVersionLine (versionText), juce::dontSendNotification);
}

PyxAboutComp::~PyxAboutComp() = default;

juce::String PyxAboutComp::makeVersionLine (const juce::String& versionText)
{
    // The compiler fills in the date when it compiles this source file, so a build that reuses the
    // old object file keeps the old date.
    return "v" + versionText + " - (" + __DATE__ + ")";
}

void PyxAboutComp::setPictures (bool highResolution, float uiScale)
{
    namespace about = pyx::about;
    // The image cache hands back an already decoded picture while it still holds it, so switching
    // back and forth need not decode it each time.
    const auto background = highResolution ? juce::ImageCache::getFromMemory (about::backgroundHigh, about::backgroundHighSize)
                                           : juce::ImageCache::getFromMemory (about::background, about::backgroundSize);
    const auto credits = highResolution ? juce::ImageCache::getFromMemory (about::overlayHigh, about::overlayHighSize)
                                        : juce::ImageCache::getFromMemory (about::overlay, about::overlaySize);
    setSkinImage (background, highResolution, uiScale);
    overlay.setSkinImage (credits, highResolution, uiScale);
    // JUCE calls resized by itself only when the size changes. Both pairs can give the same size,
    // so without this call the label could keep the other pair's column.
    resized();
}

// The high-resolution picture leaves the version line a narrower column.
void PyxAboutComp::resized()
{
    ImageBasedComponent::resized();
    const auto w = (float) getWidth(), h = (float) getHeight();
    overlay.setBounds (getLocalBounds());
    // Tells the look-and-feel which picture the label is drawn over.
    versionLabel.getProperties().set (PyxLookAndFeel::imageIsHDProperty, getImageIsHD());
    // Left and width add up to 1 in both cases, so the column ends at the right edge. A
    // high-resolution box of 440 x 132 puts the label at x 325, y 30, with a size of 114 x 10.
    const auto left = getImageIsHD() ? 0.74f : 0.65f;
    const auto width = getImageIsHD() ? 0.26f : 0.35f;
    versionLabel.setBounds ((int) (left * w), (int) (0.23f * h), (int) (width * w), (int) (0.08f * h));
}
