/*
 * Checks the editor look's drawing methods by the pixels they leave. Most tests call one method
 * with a transparent image and hand-picked arguments, then ask which pixels or columns have ink,
 * so a result does not depend on layout or on a window. The last test goes the other way: it drags
 * a real slider and takes a snapshot of the value bubble that appears. Expected columns are worked
 * out from the same paddings and insets that the look applies, so changing one of those means
 * changing the numbers here.
 */
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/multisampler/PyxMultisamplerTableComponent.h"
#include "ui/multisampler/PyxMultisamplerTableRangedSlider.h"

#include "support/ComponentImages.h"
#include "support/SyntheticMouse.h"
#include "ui/controls/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Counts even the faintest antialiased edge as ink, so the limits tested with it apply to the soft
// rim of a shape too.
bool inked (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha() > 0;
}

// The columns in which anything was drawn, as [first, last].
juce::Range<int> inkedColumns (const juce::Image& image, int fromX = 0)
{
    // Both stay -1 when nothing is inked, and tests rely on that start value. The end is the last
    // inked column itself, not the one after it, as the end of a juce::Range would normally be
    // read.
    int first = -1, last = -1;
    for (int x = fromX; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (inked (image, x, y))
            {
                first = first < 0 ? x : first;
                last = x;
            }
    return { first, last };
}

TEST (PyxLookAndFeelDrawingTest, TextButtonsAreOutlinedAsTabsByTheirStyle)
{
    PyxLookAndFeel lookAndFeel;
    juce::TextButton button;
    button.setLookAndFeel (&lookAndFeel);
    button.setSize (40, 16);

    // The flags say which corner pixels of the 40 × 16 button have ink. A plain outline reaches
    // all three, tabLeft lacks the bottom left one, tabRight the bottom right one, and an empty
    // style draws no outline there.
    struct Case { const char* style; bool topLeft, bottomLeft, bottomRight; };
    const Case cases[] = {
        { "", false, false, false },
        { "plain", true, true, true },
        { "tabLeft", true, false, true },
        { "tabRight", true, true, false },
    };

    for (const auto& c : cases)
    {
        button.getProperties().set ("style", c.style);
        // A fresh image for each style keeps the previous outline out. The button has no text, so
        // any ink belongs to the outline.
        juce::Image image (juce::Image::ARGB, 40, 16, true);
        juce::Graphics g (image);
        lookAndFeel.drawButtonText (g, button, false, false);
        EXPECT_EQ (inked (image, 0, 0), c.topLeft) << c.style;
        EXPECT_EQ (inked (image, 0, 15), c.bottomLeft) << c.style;
        EXPECT_EQ (inked (image, 39, 15), c.bottomRight) << c.style;
    }
    button.setLookAndFeel (nullptr);
}

// A tab or button label keeps clear of the edges at every scale: a short one
// is centred, a long one cut short inside the padding instead of running
// into the neighbour.
TEST (PyxLookAndFeelDrawingTest, ButtonTextsStayInsideTheirPadding)
{
    PyxLookAndFeel lookAndFeel;
    lookAndFeel.comboBoxFont = juce::Font (12.0f);
    juce::TextButton button;
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button.setLookAndFeel (&lookAndFeel);

    for (const auto scale : { 1.0f, 1.5f })
    {
        lookAndFeel.uiScale = scale;
        // Limits grow with the scale: 60 wide with a padding of 3 at 1.0, and 90 wide with a
        // padding of 4.5, rounded to a whole pixel, at 1.5.
        const auto width = juce::roundToInt (60 * scale), padding = juce::roundToInt (3 * scale);
        button.setSize (width, juce::roundToInt (16 * scale));

        for (const auto* text : { "FX", "1 BITCRUSHER DELUXE" })
        {
            button.setButtonText (text);
            juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
            juce::Graphics g (image);
            lookAndFeel.drawButtonText (g, button, false, false);
            const auto columns = inkedColumns (image);
            // A label that drew nothing fails here as well, since its start would be -1.
            EXPECT_GE (columns.getStart(), padding) << text << " at " << scale;
            // The end is the last inked column, so it has to be strictly below the limit: at scale
            // 1.0 columns 57 to 59 stay clear.
            EXPECT_LT (columns.getEnd(), width - padding) << text << " at " << scale;
        }
    }
    button.setLookAndFeel (nullptr);
}

TEST (PyxLookAndFeelDrawingTest, ScrollBarsDrawOnlyTheirThumbBrighterUnderTheMouse)
{
    PyxLookAndFeel lookAndFeel;
    juce::ScrollBar bar (true);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x60ffffff));

    juce::Image image (juce::Image::ARGB, 8, 100, true);
    {
        juce::Graphics g (image);
        // A thumb size of 0 must leave the image empty, which also lets the second drawing reuse
        // it.
        lookAndFeel.drawScrollbar (g, bar, 0, 0, 8, 100, true, 10, 0, false, false);
    }
    EXPECT_EQ (inkedColumns (image).getStart(), -1);

    juce::Graphics g (image);
    lookAndFeel.drawScrollbar (g, bar, 0, 0, 8, 100, true, 10, 20, true, false);
    // The thumb covers rows 10 to 29. Row 5 lies above it and shows that no track is drawn; row 20
    // lies inside it, where the alpha of 0x60 is doubled to 0xc0 under the mouse.
    EXPECT_EQ (image.getPixelAt (4, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (4, 20).getAlpha(), 0xc0);
    EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 8);
}

TEST (PyxLookAndFeelDrawingTest, SortedHeaderColumnsShowATriangleBesideTheTitle)
{
    PyxLookAndFeel lookAndFeel;
    lookAndFeel.oscSamplerTitleFont = juce::Font (12.0f);
    juce::TableHeaderComponent header;
    const juce::String title ("Name");
    // Repeats the look's own measure of the title: its width rounded up plus 2, held to the
    // column's 100. The triangle's place follows from it, so the two have to agree.
    const auto textW = juce::jmin (100, (int) std::ceil (juce::Font (12.0f).getStringWidthFloat (title)) + 2);

    juce::Image image (juce::Image::ARGB, 100, 20, true);
    juce::Graphics g (image);
    lookAndFeel.drawTableHeaderColumn (g, header, title, 1, 100, 20, false, false,
                                       juce::TableHeaderComponent::sortedBackwards);

    // The triangle fills its box (textW + 2, 2, 15 - 4, 14), pointing down: widest at the top.
    const auto triangle = inkedColumns (image, textW + 1);
    EXPECT_GE (triangle.getStart(), textW + 2);
    EXPECT_LE (triangle.getEnd(), textW + 2 + 11);
    // The middle of the 11-wide box, 4 rows below its top, lies well inside a triangle that points
    // down.
    EXPECT_TRUE (inked (image, textW + 2 + 5, 6));

}
TEST (PyxLookAndFeelDrawingTest, FileRowsStripeOddRowsAndLeaveRoomForTheScrollBar)
{
    PyxLookAndFeel lookAndFeel;
    // The thread is never started, so the list stays empty; the rows get their names from the
    // arguments of the draw call. The list component refers to the contents and the contents to
    // the thread, so they have to be declared in this order.
    juce::TimeSliceThread thread ("file list");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);
    list.setSize (200, 100);

    const auto draw = [&] (int index, bool selected)
    {
        juce::Image image (juce::Image::ARGB, 200, 16, true);
        juce::Graphics g (image);
        lookAndFeel.drawFileBrowserRow (g, 200, 16, {}, "Saw.Bright.wav", nullptr, {}, {}, false, selected, index, list);
        return image;
    };

    EXPECT_FALSE (inked (draw (2, false), 100, 1));
    const auto striped = draw (3, false);
    // Row 3 is odd and gets the stripe. With 8 of the 200 columns kept for the scroll bar, its
    // last column is 191.
    EXPECT_TRUE (inked (striped, 191, 1));
    EXPECT_FALSE (inked (striped, 192, 1));   // k = 8 without a visible scroll bar
    // An even row has no stripe of its own, so this colour comes from the selection.
    EXPECT_EQ (draw (2, true).getPixelAt (150, 1), lookAndFeel.findColour (PyxLookAndFeel::selectedRowColourId));
}

TEST (PyxLookAndFeelDrawingTest, AFileNameTakesTheWholeRowWhereAFolderKeepsRoomForItsArrow)
{
    PyxLookAndFeel lookAndFeel;
    juce::TimeSliceThread thread ("file list");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);
    list.setSize (120, 100);

    // A row 120 wide: 112 after the scroll bar's room; a folder's arrow takes
    // the last 16 of them (from 102, after a 6-pixel margin).
    const auto draw = [&] (bool isDirectory)
    {
        juce::Image image (juce::Image::ARGB, 120, 16, true);
        juce::Graphics g (image);
        // The name is too long for the row, so its ink runs up to wherever the look cuts it off. A
        // short name would leave the last columns empty in both cases and prove nothing.
        lookAndFeel.drawFileBrowserRow (g, 120, 16, {}, "Minor Seventh Chord Long_C3.wav", nullptr, {}, {},
                                        isDirectory, false, 0, list);
        return image;
    };

    const auto inkedBetween = [] (const juce::Image& image, int fromX, int toX)
    {
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (inked (image, x, y))
                    return true;
        return false;
    };

    EXPECT_TRUE (inkedBetween (draw (false), 96, 112));
    const auto folder = draw (true);
    // The folder's name has to stop before 112 - 16 = 96. Columns 96 to 101 are the margin, and
    // the arrow's ink starts at 102 or later.
    EXPECT_FALSE (inkedBetween (folder, 96, 102));
    EXPECT_TRUE (inkedBetween (folder, 102, 112));
}

TEST (PyxLookAndFeelDrawingTest, RangeSlidersJoinTheirValuesWhereThereIsNoRoomOnTheLeft)
{
    PyxLookAndFeel lookAndFeel;
    lookAndFeel.setColour (PyxLookAndFeel::msEditorSlidersColourId, juce::Colours::blue);
    lookAndFeel.setColour (PyxLookAndFeel::msEditorLabelsColourId, juce::Colours::white);
    PyxMultiSamplerOscData slot;
    MultiSamplePatchData zones;
    PyxMultisamplerDataSource rows (slot, zones);
    PyxMultisamplerTableComponent table (rows, 1);
    PyxMultisamplerTableRangedSlider range (rows, table, 0, PyxMultisamplerTableRangedSlider::velocityRange);
    range.setRange (0.0, 127.0);
    // The values equal the pixel positions passed to the drawing call below, so the text reads
    // 10/60 and the bar runs between the same two numbers. Without a notification, setting them
    // calls no listener.
    range.setMinAndMaxValues (10.0, 60.0, juce::dontSendNotification);

    // A cell 200 wide: the bar spans 10..60 (from 7 to 66 with its ends); the
    // joined "10/60" starts at 68, right of the bar.
    juce::Image image (juce::Image::ARGB, 200, 20, true);
    juce::Graphics g (image);
    lookAndFeel.drawLinearSlider (g, 4, 0, 200, 20, 0.0f, 10.0f, 60.0f, juce::Slider::TwoValueHorizontal, range);
    EXPECT_EQ (image.getPixelAt (30, 10), juce::Colours::blue);

    // Starting at 67 skips the bar, which ends at 66. Had the values been drawn elsewhere, nothing
    // would be found and the start would be -1.
    const auto text = inkedColumns (image, 67);
    EXPECT_GE (text.getStart(), 68);
    EXPECT_LE (text.getEnd(), 68 + 50);
}
} // namespace

// A dragged slider's value reads in the label font at the UI scale, on the
// editor's raised panel colour.
TEST (PyxLookAndFeelDrawingTest, ADraggedValueGrowsWithTheUiScaleOnARaisedPanel)
{
    const auto bubbleWhileDragging = [] (float scale)
    {
        PyxLookAndFeel lookAndFeel;
        lookAndFeel.uiScale = scale;
        lookAndFeel.labelFont = lookAndFeel.labelFont.withHeight (8.0f * scale); // as the skin loader scales it
        juce::Component parent;
        parent.setLookAndFeel (&lookAndFeel);
        parent.setSize (300, 200);
        juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        slider.setBounds (130, 80, 40, 40);
        // Shows the value while dragging but not on hovering. Given a parent, the bubble becomes a
        // child of it instead of a desktop window, which is how the loop below can find it.
        slider.setPopupDisplayEnabled (true, false, &parent);
        parent.addAndMakeVisible (slider);

        slider.mouseDown (pyx::test::makeMouseEvent (slider, { 20.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier, { 20.0f, 20.0f }));
        // Moves 6 pixels up from where the button went down. No mouse-up follows, so the bubble is
        // still there for the snapshot.
        slider.mouseDrag (pyx::test::makeMouseEvent (slider, { 20.0f, 14.0f }, juce::ModifierKeys::leftButtonModifier, { 20.0f, 20.0f }));

        // Stays invalid if no bubble is found, and the assertion on both images then stops the
        // test.
        juce::Image image;
        for (auto* child : parent.getChildren())
            if (auto* bubble = dynamic_cast<juce::BubbleComponent*> (child))
                image = bubble->createComponentSnapshot (bubble->getLocalBounds(), true, 1.0f);

        parent.removeAllChildren();
        parent.setLookAndFeel (nullptr);
        return image;
    };

    // The rows the bubble's body covers (its component leaves room for the arrow).
    const auto bodyHeight = [] (const juce::Image& image)
    {
        int rows = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (inked (image, x, y))
                {
                    ++rows;
                    break;
                }
        return rows;
    };

    const auto small = bubbleWhileDragging (1.0f), large = bubbleWhileDragging (1.5f);
    ASSERT_TRUE (small.isValid() && large.isValid());
    // The font grows by half, from 8 to 12. Asking for just a fifth more rows leaves room for
    // parts of the bubble that do not scale.
    EXPECT_GT (bodyHeight (large), bodyHeight (small) * 1.2) << bodyHeight (small) << " then " << bodyHeight (large);

    std::map<juce::uint32, int> counts;
    for (int y = 0; y < small.getHeight(); ++y)
        for (int x = 0; x < small.getWidth(); ++x)
            if (inked (small, x, y))
                ++counts[small.getPixelAt (x, y).getARGB()];
    // The body's fill covers more pixels than the text or the outline, so the most frequent colour
    // is the background.
    const auto mostUsed = std::max_element (counts.begin(), counts.end(),
                                            [] (const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ (juce::Colour (mostUsed->first), pyx::palette::panelRaised);
}
