/*
 * Checks that a panel takes its size from its skin image, the HD flag and the scale, that it draws
 * the image behind its children, and that the confirm dialog keeps the last answer and notifies
 * its listeners. The panel tests use plain one-colour images made in memory, so a single pixel
 * shows what was drawn.
 */
#include "ui/skin/ConfirmOverwriteMSComponent.h"
#include "ui/skin/ImageBasedComponent.h"

#include "support/ComponentImages.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
juce::Image makeImage (juce::Image::PixelFormat format, int w, int h, juce::Colour colour)
{
    juce::Image image (format, w, h, false);
    image.clear (image.getBounds(), colour);
    return image;
}

TEST (ImageBasedComponentTest, SizeFollowsImageScaleAndHd)
{
    ImageBasedComponent panel ("panel");
    panel.setTopLeftPosition (5, 6);
    const auto image = makeImage (juce::Image::ARGB, 800, 600, juce::Colours::red);

    // An HD image counts at half its pixels: 800 * 1.0 / 2 = 400. Without the flag, 800 * 1.5 =
    // 1200.
    panel.setSkinImage (image, true, 1.0f);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (5, 6, 400, 300));
    panel.setSkinImage (image, false, 1.5f);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (5, 6, 1200, 900));

    // The same image, flag and scale again changes nothing, even a size set since.
    panel.setSize (10, 10);
    panel.setSkinImage (image, false, 1.5f);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (5, 6, 10, 10));

    // A null image empties the size but keeps the position.
    panel.setSkinImage ({}, false, 1.0f);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (5, 6, 0, 0));
}

TEST (ImageBasedComponentTest, TheImageIsDrawnStretchedBehindLaterChildren)
{
    ImageBasedComponent panel;
    juce::Component child;
    // The child takes index 0 first, so it can only end at 1 if the image is put in behind it.
    panel.addAndMakeVisible (child, 0);
    panel.setSkinImage (makeImage (juce::Image::RGB, 4, 4, juce::Colours::blue), false, 2.0f);
    EXPECT_EQ (panel.getIndexOfChildComponent (&child), 1);

    const auto picture = pyx::test::paintToImage (panel);
    EXPECT_EQ (picture.getPixelAt (2, 1), juce::Colours::blue);
    // The 4 pixel image at scale 2 covers 8 x 8, so this point is blue only when the image is
    // stretched.
    EXPECT_EQ (picture.getPixelAt (5, 6), juce::Colours::blue);
    EXPECT_TRUE (panel.getChildComponent (0)->isOpaque());

    // The format decides, not the pixels: an ARGB image may have transparent parts, so it is not
    // opaque even when filled with solid blue.
    panel.setSkinImage (makeImage (juce::Image::ARGB, 4, 4, juce::Colours::blue), false, 2.0f);
    EXPECT_FALSE (panel.getChildComponent (0)->isOpaque());
}

TEST (ConfirmOverwriteMSComponentTest, TheLastButtonDecidesAndTellsTheOwner)
{
    ConfirmOverwriteMSComponent dialog;
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    } counter;
    dialog.addChangeListener (&counter);

    // triggerClick only posts a message, so the loop has to run before the answer can be read.
    dialog.confirmSaveButton.triggerClick();
    pyx::test::runMessageLoopFor (50);
    EXPECT_TRUE (dialog.confirmed);
    dialog.confirmCancelButton.triggerClick();
    pyx::test::runMessageLoopFor (50);
    EXPECT_FALSE (dialog.confirmed);
    EXPECT_EQ (counter.calls, 2);
    dialog.removeChangeListener (&counter);
}
} // namespace
