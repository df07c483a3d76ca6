/*
 * Paints the strip-based button into small in-memory images and compares single pixels, asks the
 * slider for hit tests and frame rectangles, and clicks the navigation arrows while a listener
 * records them. The test strips are made of flat coloured cells, so the colour of a pixel tells
 * which frame was drawn. Where a table of cases is used, each case builds its own widget and no
 * state carries over to the next. The arrow tests run the message loop after a click, because
 * triggerClick only posts a message and nothing has happened when it returns.
 */
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "ui/controls/strips/StripImageToggle.h"

#include "support/ComponentImages.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour red { 0xffff0000 }, green { 0xff00ff00 }, blue { 0xff0000ff }, white { 0xffffffff };

// Exposes the drawing of one state, hovered or not, as the framework asks.
class PaintableButton : public StripImageToggle
{
public:
    using StripImageToggle::StripImageToggle;

    // Calls paintButton directly on a transparent image, so the hover and pressed flags are the
    // caller's and no mouse or window is needed.
    juce::Colour paintCentre (bool over, bool down, int size = 10)
    {
        setBounds (0, 0, size, size);
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        paintButton (g, over, down);
        return image.getPixelAt (size / 2, size / 2);
    }
};

TEST (StripImageButtonTest, FrameSizeFollowsTheStripLayout)
{
    // With inRows the off and on frames are stacked, otherwise they lie side by side; overFrames
    // halves the other axis as well. A 100 x 60 strip in rows with over frames gives 100 / 2 by 60
    // / 2 = 50 x 30.
    struct Case { int w, h; bool inRows, overFrames; int frameW, frameH; };
    const Case cases[] = {
        { 100, 61, true, false, 100, 30 },  // the odd bottom row is never shown
        { 100, 60, true, true, 50, 30 },
        { 100, 30, false, false, 50, 30 },
        { 100, 60, false, true, 50, 30 },
        { 0, 0, true, false, 0, 0 },
    };

    for (const auto& c : cases)
    {
        StripImageButton button ("b", {}, c.inRows, c.overFrames);
        // A width of 0 stands for a null image, for which the frame size must be 0 x 0.
        button.setStripImage (c.w > 0 ? juce::Image (juce::Image::ARGB, c.w, c.h, true) : juce::Image(), false);
        EXPECT_EQ (button.getFrameWidth(), c.frameW) << c.w << "x" << c.h;
        EXPECT_EQ (button.getFrameHeight(), c.frameH) << c.w << "x" << c.h;
    }
}

TEST (StripImageButtonTest, DrawsTheFrameOfItsStateAndHover)
{
    // Rows off / on; columns normal / over.
    const auto strip = pyx::test::makeFramedImage (20, 20, 10, 10, { red, green, blue, white });

    // A pressed button shows the on row even while it is not toggled: the fourth case expects
    // blue, the cell at (0, 10).
    struct Case { bool overFrames, toggled, over, down; juce::Colour expected; };
    const Case cases[] = {
        { true, false, false, false, red },
        { true, false, true, false, green },
        { true, true, true, false, white },   // on and hovered: (frameWidth, frameHeight)
        { true, false, false, true, blue },
        { false, true, true, false, blue },   // no over frames: (0, frameHeight) of the 20-wide frame
    };

    for (const auto& c : cases)
    {
        PaintableButton button ("b", {}, true, c.overFrames);
        // Without over frames only the left column is passed, red above blue, so a hovered button
        // has no other column to show.
        button.setStripImage (c.overFrames ? strip : strip.getClippedImage ({ 0, 0, 10, 20 }), false);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        EXPECT_EQ (button.paintCentre (c.over, c.down), c.expected);
    }
}

TEST (StripImageButtonTest, DisabledButtonIsDarkenedThroughItsOnFrame)
{
    // Both frames are white, so a changed pixel can only come from the darkening and not from the
    // choice of frame.
    const auto rows = pyx::test::makeFramedImage (10, 20, 10, 10, { white, white });
    PaintableButton inRows ("rows", rows);
    inRows.setEnabled (false);
    // 40 % black over white, within a step of rounding.
    EXPECT_NEAR (inRows.paintCentre (false, false).getRed(), 0x99, 1);

    // Side by side without over frames the mask lies below the image: no darkening.
    const auto columns = pyx::test::makeFramedImage (20, 10, 10, 10, { white, white });
    PaintableButton sideBySide ("columns", columns, false);
    sideBySide.setEnabled (false);
    EXPECT_EQ (sideBySide.paintCentre (false, false), white);
}

TEST (StripImageButtonTest, UnstretchedHighResolutionFrameIsCentredAtHalfSize)
{
    PaintableButton button ("b", pyx::test::makeFramedImage (40, 80, 40, 40, { red, green }));
    // With true the 40 x 40 frame is drawn at 20 x 20. Centred in 30 x 30 it starts at (30 - 20) /
    // 2 = 5 and covers pixels 5 to 24, so 4 and 25 stay transparent.
    button.setStripImage (button.getStripImage(), true);
    button.stretchToBounds = false;
    button.setBounds (0, 0, 30, 30);

    juce::Image image (juce::Image::ARGB, 30, 30, true);
    juce::Graphics g (image);
    button.paintEntireComponent (g, true);

    EXPECT_EQ (image.getPixelAt (4, 4).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (5, 5), red);
    EXPECT_EQ (image.getPixelAt (24, 24), red);
    EXPECT_EQ (image.getPixelAt (25, 25).getAlpha(), 0);
}

TEST (StripImageButtonTest, WithoutAnImageAButtonStillShowsAnOutline)
{
    // Sizes 0 and 1 only have to get through painting; at 12 the left edge must be drawn at
    // mid-height.
    for (auto size : { 0, 1, 12 })
    {
        StripImageToggle button ("b");
        button.setBounds (0, 0, size, size);
        const auto image = pyx::test::paintToImage (button);

        if (size == 12)
            EXPECT_GT (image.getPixelAt (0, 6).getAlpha(), 0);
    }
}

TEST (StripImageSliderTest, HitTestFollowsTheCurrentFramesAlpha)
{
    // Two 10-pixel frames: the first opaque, the second clear; a disabled column beside.
    StripImageSlider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    slider.setBounds (0, 0, 20, 20);
    slider.setRange (0.0, 1.0);
    // Only the top row gets a colour: red in the enabled column, green in the disabled one. The
    // bottom row, shown at value 1.0, stays transparent.
    slider.stripImage = pyx::test::makeFramedImage (20, 20, 10, 10, { red, green });
    slider.hasDisabledFrames = true;

    EXPECT_TRUE (slider.hitTest (5, 5));   // threshold 0: the whole rectangle
    slider.alphaThreshold = 10;
    slider.setValue (0.0);
    EXPECT_TRUE (slider.hitTest (5, 5));
    slider.setValue (1.0);
    EXPECT_FALSE (slider.hitTest (5, 5));

    slider.setValue (0.0);
    // The property alone selects the disabled column; the component itself stays enabled.
    slider.getProperties().set ("drawAsDisabled", true);
    EXPECT_TRUE (slider.hitTest (5, 5));   // green in the disabled column
    // Now the disabled column is clear in the top row too, so a miss proves that the hit test
    // reads that column and not the red one.
    slider.stripImage = pyx::test::makeFramedImage (20, 20, 10, 10, { red });
    EXPECT_FALSE (slider.hitTest (5, 5));
}

TEST (StripImageSliderTest, FramesOfAStripThatHoldsNoWholeFrameAreEmpty)
{
    StripImageSlider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    EXPECT_TRUE (slider.getFrameArea (0.5).isEmpty());
    // A frame is a square as wide as its column, so a strip 64 wide and 20 high holds 20 / 64 = 0
    // whole frames.
    slider.stripImage = juce::Image (juce::Image::ARGB, 64, 20, true);
    EXPECT_TRUE (slider.getFrameArea (0.5).isEmpty());

    slider.stripImage = juce::Image (juce::Image::ARGB, 64, 320, true);
    slider.hasDisabledFrames = true;
    // The disabled column leaves 64 / 2 = 32 pixels for a frame and 320 / 32 = 10 frames, numbered
    // 0 to 9. Position 0.5 falls at 4.5 and lands on frame 4.
    EXPECT_EQ (slider.getFrameArea (0.5), juce::Rectangle<int> (0, 4 * 32, 32, 32));
    slider.setEnabled (false);
    EXPECT_EQ (slider.getFrameArea (1.0), juce::Rectangle<int> (32, 9 * 32, 32, 32));
}

// Keeps one entry for each click, true for the left arrow, so a test can check both the number of
// clicks and their side.
class ArrowListener : public NavigationArrowsComp::Listener
{
public:
    void navigationArrowClicked (NavigationArrowsComp*, bool isLeft) override { clicks.add (isLeft); }
    juce::Array<bool> clicks;
};

TEST (NavigationArrowsCompTest, ArrowsStepTheComboBoxRoundAndTellListeners)
{
    // Stepping wraps at both ends: from index 4 of 5 to the right comes 0, from 0 to the left
    // comes 4. A single item steps onto itself, and the listener must still hear the click.
    struct Case { int items, selectedIndex; bool left; int expectedIndex; };
    const Case cases[] = {
        { 5, 4, false, 0 },
        { 5, 0, true, 4 },
        { 5, 2, true, 1 },
        { 1, 0, false, 0 },
    };

    for (const auto& c : cases)
    {
        juce::ComboBox combo;
        for (int i = 0; i < c.items; ++i)
            combo.addItem ("item " + juce::String (i), i + 1);
        combo.setSelectedItemIndex (c.selectedIndex, juce::dontSendNotification);

        NavigationArrowsComp arrows (&combo);
        ArrowListener listener;
        arrows.addListener (&listener);
        arrows.setBounds (0, 0, 60, 12);
        // The arrow is a square of the component's height at its right end: 60 - 12 = 48.
        EXPECT_EQ (arrows.getRightArrow().getBounds(), juce::Rectangle<int> (48, 0, 12, 12));

        auto& arrow = c.left ? arrows.getLeftArrow() : arrows.getRightArrow();
        arrow.setVisible (true);
        arrow.triggerClick();
        pyx::test::runMessageLoopFor (20);

        EXPECT_EQ (combo.getSelectedItemIndex(), c.expectedIndex);
        // Stops the test here, because juce::Array returns a default value for an index out of
        // range: a lost click would read as false and pass for the right arrow.
        ASSERT_EQ (listener.clicks.size(), 1);
        EXPECT_EQ (listener.clicks[0], c.left);
    }
}

TEST (NavigationArrowsCompTest, ADestroyedComboBoxOnlyLeavesTheListeners)
{
    auto combo = std::make_unique<juce::ComboBox>();
    combo->addItem ("a", 1);
    combo->addItem ("b", 2);
    NavigationArrowsComp arrows (combo.get());
    ArrowListener listener;
    arrows.addListener (&listener);
    // The arrows outlive the box they were given. A click must then leave out the stepping but
    // still reach the listener.
    combo.reset();

    arrows.getLeftArrow().triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (listener.clicks.size(), 1);
}
} // namespace
