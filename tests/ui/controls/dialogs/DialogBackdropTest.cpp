#include "ui/controls/dialogs/DialogBackdrop.h"

#include <gtest/gtest.h>

namespace
{
// A dialog as the pages build one: a component holding its backdrop.
struct Dialog : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::grey); }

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
        window.setVisible (true);
        other.setBounds (10, 10, 50, 50);
        window.addAndMakeVisible (other);
        window.addChildComponent (dialog);
        dialog.setBounds (150, 100, 100, 80);
    }

    Window window;
    juce::Component other;
    Dialog dialog;
};

TEST_F (DialogBackdropTest, ItComesAndGoesWithTheDialogRightBehindIt)
{
    EXPECT_FALSE (dialog.backdrop.isVisible());

    dialog.setVisible (true);
    dialog.toFront (false);
    ASSERT_EQ (dialog.backdrop.getParentComponent(), &window);
    EXPECT_TRUE (dialog.backdrop.isVisible());
    EXPECT_EQ (dialog.backdrop.getBounds(), window.getLocalBounds());
    EXPECT_EQ (window.getIndexOfChildComponent (&dialog.backdrop), window.getIndexOfChildComponent (&dialog) - 1);
    EXPECT_EQ (dialog.backdrop.getDialogArea(), dialog.getBounds());

    // Another page brought forward and the dialog after it: still right behind.
    other.toFront (false);
    dialog.toFront (false);
    EXPECT_EQ (window.getIndexOfChildComponent (&dialog.backdrop), window.getIndexOfChildComponent (&dialog) - 1);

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
    EXPECT_EQ (window.getComponentAt (200, 140), &dialog);
}

TEST_F (DialogBackdropTest, TheRestIsDimmedAndTheDialogCastsAShadow)
{
    dialog.setVisible (true);
    dialog.toFront (false);
    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);

    const auto far = image.getPixelAt (20, 280).getBrightness();
    EXPECT_NEAR (far, 1.0f - DialogBackdrop::dimAlpha, 0.02f);
    EXPECT_LT (image.getPixelAt (200, 184).getBrightness(), far - 0.05f) << "no shadow under the dialog";
    EXPECT_EQ (image.getPixelAt (200, 140), juce::Colours::grey);
}

TEST_F (DialogBackdropTest, ItFollowsTheDialogIntoAnotherParent)
{
    juce::Component page;
    page.setSize (300, 200);
    dialog.setVisible (true);
    page.addAndMakeVisible (dialog);

    EXPECT_EQ (dialog.backdrop.getParentComponent(), &page);
    EXPECT_EQ (dialog.backdrop.getBounds(), page.getLocalBounds());
    EXPECT_TRUE (dialog.backdrop.isVisible());
}
// A dialog drawn as a picture in the middle of a clear component.
TEST_F (DialogBackdropTest, APictureInAClearDialogCastsTheShadow)
{
    juce::Component clear, picture;
    window.addChildComponent (clear);
    clear.setBounds (50, 50, 300, 200);
    clear.addAndMakeVisible (picture);
    picture.setBounds (100, 60, 100, 80);
    DialogBackdrop backdrop (clear, &picture);

    clear.setVisible (true);
    EXPECT_EQ (backdrop.getParentComponent(), &window);
    EXPECT_EQ (backdrop.getBounds(), window.getLocalBounds());
    EXPECT_EQ (backdrop.getDialogArea(), juce::Rectangle<int> (150, 110, 100, 80));
}
} // namespace
