/*
 * Checks the backdrop that dims a window and blocks its clicks while a dialog is open. The tests
 * build small component trees without a desktop window, then show, raise or move dialogs and look
 * at three things: child order and bounds, which component a point hits, and pixels of a snapshot.
 * They never place a backdrop by hand; it has to react to its dialog's changes.
 */
#include "ui/controls/dialogs/DialogBackdrop.h"

#include <gtest/gtest.h>

namespace
{
// A dialog as the pages build one: a component holding its backdrop.
struct Dialog : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::grey); }

    // Being a member, the backdrop is destroyed before the component base it refers to.
    DialogBackdrop backdrop { *this };
};

struct Window : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
};

class DialogBackdropTest : public ::testing::Test
{
protected:
    DialogBackdropTest()
    {
        window.setSize (400, 300);
        // Hit tests find nothing in an invisible component, so the window is shown although it is
        // not on the desktop.
        window.setVisible (true);
        other.setBounds (10, 10, 50, 50);
        window.addAndMakeVisible (other);
        window.addChildComponent (dialog);
        // Covers x 150 to 249 and y 100 to 179 in the window; the points probed below rely on
        // this.
        dialog.setBounds (150, 100, 100, 80);
    }

    // Declared first and so destroyed last, after the children that are attached to it.
    Window window;
    juce::Component other;
    Dialog dialog;
};

TEST_F (DialogBackdropTest, ItComesAndGoesWithTheDialogInFrontOfEverythingElse)
{
    EXPECT_FALSE (dialog.backdrop.isVisible());

    dialog.setVisible (true);
    // False means that keyboard focus is not requested, which a window off the desktop could not
    // give.
    dialog.toFront (false);
    ASSERT_EQ (dialog.backdrop.getParentComponent(), &window);
    EXPECT_TRUE (dialog.backdrop.isVisible());
    EXPECT_EQ (dialog.backdrop.getBounds(), window.getLocalBounds());
    // The last child index is the front, so the backdrop lies even above its own dialog.
    EXPECT_EQ (window.getIndexOfChildComponent (&dialog.backdrop), window.getNumChildComponents() - 1);
    EXPECT_EQ (dialog.backdrop.getDialogArea(), dialog.getBounds());

    // Another page brought forward: the backdrop stays in front of it.
    other.toFront (false);
    EXPECT_EQ (window.getIndexOfChildComponent (&dialog.backdrop), window.getNumChildComponents() - 1);

    // The window grows: the dimmed area with it.
    window.setSize (500, 400);
    EXPECT_EQ (dialog.backdrop.getBounds(), window.getLocalBounds());

    dialog.setVisible (false);
    EXPECT_FALSE (dialog.backdrop.isVisible());
}

TEST_F (DialogBackdropTest, OnlyTheDialogTakesClicksWhileItIsOpen)
{
    EXPECT_EQ (window.getComponentAt (20, 20), &other);

    dialog.setVisible (true);
    dialog.toFront (false);
    EXPECT_EQ (window.getComponentAt (20, 20), &dialog.backdrop);
    // The backdrop is in front here too, so it must let hits through over the dialog's area.
    EXPECT_EQ (window.getComponentAt (200, 140), &dialog);
}

TEST_F (DialogBackdropTest, TheRestIsDimmedAndTheDialogCastsAShadow)
{
    dialog.setVisible (true);
    dialog.toFront (false);
    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);

    const auto far = image.getPixelAt (20, 280).getBrightness();
    // The window is white, brightness 1, so dimming by dimAlpha leaves 1 minus dimAlpha at a point
    // far from the shadow.
    EXPECT_NEAR (far, 1.0f - DialogBackdrop::dimAlpha, 0.02f);
    // The dialog ends at y 180, so this point is just below its lower edge, where the shadow must
    // darken the dimmed window further.
    EXPECT_LT (image.getPixelAt (200, 184).getBrightness(), far - 0.05f) << "no shadow under the dialog";
    // The exact colour shows that neither dimming nor shadow touches the dialog itself.
    EXPECT_EQ (image.getPixelAt (200, 140), juce::Colours::grey);
}

TEST_F (DialogBackdropTest, ItFollowsTheDialogIntoAnotherParent)
{
    juce::Component page;
    page.setSize (300, 200);
    // Shown in the window first, so the backdrop already has a parent that it must leave.
    dialog.setVisible (true);
    page.addAndMakeVisible (dialog);

    EXPECT_EQ (dialog.backdrop.getParentComponent(), &page);
    EXPECT_EQ (dialog.backdrop.getBounds(), page.getLocalBounds());
    // The page is the top of its own tree and was not shown itself, yet the backdrop counts as
    // visible. In the next test a hidden page inside a window does hide it.
    EXPECT_TRUE (dialog.backdrop.isVisible());
}

// The save dialog and others live in a container over part of the editor:
// the whole window is dimmed and held, and the backdrop goes with the container.
TEST_F (DialogBackdropTest, ADialogInsideAPageDimsAndHoldsTheWholeWindow)
{
    juce::Component page;
    page.setBounds (100, 50, 200, 200);
    window.addChildComponent (page);
    page.addAndMakeVisible (dialog);
    // Relative to the page at (100, 50), so the dialog lands at (150, 100) in the window, the same
    // place as in the other tests.
    dialog.setBounds (50, 50, 100, 80);
    dialog.setVisible (true);
    EXPECT_FALSE (dialog.backdrop.isVisible()) << "the page is hidden";

    page.setVisible (true);
    ASSERT_EQ (dialog.backdrop.getParentComponent(), &window);
    EXPECT_TRUE (dialog.backdrop.isVisible());
    EXPECT_EQ (dialog.backdrop.getDialogArea(), juce::Rectangle<int> (150, 100, 100, 80));
    EXPECT_EQ (window.getComponentAt (20, 20), &dialog.backdrop);
    EXPECT_EQ (window.getComponentAt (200, 140), &dialog);

    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    // This point is outside the page, which ends at x 300 and y 250, so it proves that dimming is
    // not limited to the dialog's parent.
    EXPECT_NEAR (image.getPixelAt (380, 280).getBrightness(), 1.0f - DialogBackdrop::dimAlpha, 0.02f);
    EXPECT_EQ (image.getPixelAt (200, 140), juce::Colours::grey);

    page.setVisible (false);
    EXPECT_FALSE (dialog.backdrop.isVisible());
}

// A dialog opened over a dialog: its backdrop in front, holding the first too.
TEST_F (DialogBackdropTest, ALaterDialogsBackdropStaysInFrontOfAnEarlierOnes)
{
    Dialog second;
    window.addChildComponent (second);
    // Lies wholly inside the first dialog, so a point can be over both dialogs or over the first
    // alone.
    second.setBounds (170, 120, 40, 30);

    dialog.setVisible (true);
    second.setVisible (true);
    second.toFront (false);

    // The other component, two dialogs and two backdrops make five children, so front is 4.
    const auto front = window.getNumChildComponents() - 1;
    EXPECT_EQ (window.getIndexOfChildComponent (&second.backdrop), front);
    EXPECT_EQ (window.getIndexOfChildComponent (&dialog.backdrop), front - 1);
    // Inside the first dialog but left of and above the second, so the second's backdrop must
    // catch it.
    EXPECT_EQ (window.getComponentAt (155, 105), &second.backdrop) << "the first dialog is held";
    EXPECT_EQ (window.getComponentAt (180, 130), &second);

    // The first brought forward again: now it is the one in front.
    dialog.toFront (false);
    EXPECT_EQ (window.getIndexOfChildComponent (&dialog.backdrop), front);
    EXPECT_EQ (window.getIndexOfChildComponent (&second.backdrop), front - 1);
}

// A dialog drawn as a picture in the middle of a clear component.
TEST_F (DialogBackdropTest, APictureInAClearDialogCastsTheShadow)
{
    juce::Component clear, picture;
    window.addChildComponent (clear);
    clear.setBounds (50, 50, 300, 200);
    clear.addAndMakeVisible (picture);
    picture.setBounds (100, 60, 100, 80);
    // Declared after both components, so it is destroyed before them.
    DialogBackdrop backdrop (clear, &picture);

    clear.setVisible (true);
    EXPECT_EQ (backdrop.getParentComponent(), &window);
    EXPECT_EQ (backdrop.getBounds(), window.getLocalBounds());
    // The area is the picture's, moved into window coordinates: 50 + 100 across and 50 + 60 down,
    // not the clear component's 300 by 200.
    EXPECT_EQ (backdrop.getDialogArea(), juce::Rectangle<int> (150, 110, 100, 80));
}
} // namespace
