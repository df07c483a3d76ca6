/*
 * Checks the choices the editor look makes before and while it draws: fonts, menu item sizes,
 * slider layout, wheel frames and tab shapes, and the pan look's thumb. Sizes are mostly read
 * straight from the look's methods, with the scale and fonts set beforehand, because the results
 * follow from those fields. Where pixels matter, flat colours and transparent images make one
 * reading enough. Many expected values are worked out for a given scale, so a test that changes
 * the scale sets it again before its next group.
 */
#include "ui/controls/lookandfeel/OscMixerPanLaf.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "ui/multisampler/PyxMultisamplerTableComponent.h"
#include "ui/multisampler/PyxMultisamplerTableRangedSlider.h"

#include "support/ComponentImages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Scans column by column from the left and returns -1 for an image without any ink, which a test
// below uses to show that nothing was drawn.
int firstInkedColumn (const juce::Image& image)
{
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return x;
    return -1;
}

TEST (PyxLookAndFeelTest, CentredLabelTextStartsHalfTheSpareWidthIn)
{
    PyxLookAndFeel lookAndFeel;
    juce::Label label ("name", "Cutoff");
    label.setLookAndFeel (&lookAndFeel);
    label.setJustificationType (juce::Justification::centred);
    // Without a border or a visible outline the first inked column can only belong to the text.
    label.setBorderSize ({});
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setSize (100, 20);

    const auto textW = (int) std::ceil (lookAndFeel.getLabelFont (label).getStringWidthFloat ("Cutoff"));
    const auto x = firstInkedColumn (pyx::test::paintToImage (label));
    EXPECT_GE (x, (100 - textW) / 2);
    // The first letter may leave a little blank space before its ink, hence the two columns of
    // tolerance.
    EXPECT_LE (x, (100 - textW) / 2 + 2);
    label.setLookAndFeel (nullptr);
}

TEST (PyxLookAndFeelTest, LabelFontsFollowNamesAndProperties)
{
    PyxLookAndFeel lookAndFeel;
    // Every font gets a height of its own, so the height that comes back tells which one was
    // chosen.
    lookAndFeel.chordNameFont = juce::Font (21.0f);
    lookAndFeel.sendsFxsTextFont = juce::Font (22.0f);
    lookAndFeel.oscSamplerTitleFont = juce::Font (23.0f);
    lookAndFeel.labelFont = juce::Font (9.0f);
    lookAndFeel.uiScale = 1.5f;

    struct Case { const char* name; float fontHeight; float expected; };
    // The chord name is found inside a longer name, whereas decayLabel has to match as a whole:
    // with a 2 added it falls back to the label font's 9. A positive fontHeight is taken as it is,
    // 12 and not 12 × 1.5, and a negative one is ignored in favour of the name.
    const Case cases[] = {
        { "mainCHORDNAMELABELx", 0.0f, 21.0f },
        { "ListLabelWaves", 0.0f, 23.0f },
        { "decayLabel", 0.0f, 24.0f },
        { "decayLabel2", 0.0f, 9.0f },
        { "FxSendKnobLabel3", 0.0f, 22.0f },
        { "FxSendKnobLabel3", -2.0f, 22.0f },
        { "anything", 12.0f, 12.0f },
    };

    for (const auto& c : cases)
    {
        juce::Label label (c.name);
        label.getProperties().set ("fontHeight", c.fontHeight);
        EXPECT_FLOAT_EQ (lookAndFeel.getLabelFont (label).getHeight(), c.expected) << c.name;
    }
}

// The menu font comes scaled with the editor; the items keep one proportion
// to it whatever the scale or display density, so menus grow with the editor
// and never apart from it.
TEST (PyxLookAndFeelTest, PopupMenuItemsFollowTheMenuFont)
{
    PyxLookAndFeel lookAndFeel;
    lookAndFeel.popupMenuFont = juce::Font (10.0f);
    int w = 0, h = 0;

    // A separator: as high as the font's 10, and five times that in width.
    lookAndFeel.getIdealPopupMenuItemSize ({}, true, 0, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 10);

    lookAndFeel.getIdealPopupMenuItemSize ("Init", false, 17, w, h);
    // One and a half times the font height; the standard height of 17 passed in has no influence.
    EXPECT_EQ (h, 15);

    lookAndFeel.highResolution = true;
    lookAndFeel.getIdealPopupMenuItemSize ("Init", false, 17, w, h);
    EXPECT_EQ (h, 15);

    lookAndFeel.highResolution = false;
    lookAndFeel.uiScale = 2.0f;
    lookAndFeel.popupMenuFont = juce::Font (20.0f);
    lookAndFeel.getIdealPopupMenuItemSize ("Init", false, 17, w, h);
    // The font of 20 already contains the scale, so the height is 1.5 × 20 = 30. Multiplying by
    // uiScale again would give 60.
    EXPECT_EQ (h, 30);
    EXPECT_EQ (w, (int) std::ceil (juce::Font (20.0f).getStringWidthFloat ("Init")) + 60 + 12); // the items' insets
}

TEST (PyxLookAndFeelTest, SliderGeometry)
{
    PyxLookAndFeel lookAndFeel;
    lookAndFeel.uiScale = 1.5f;
    juce::Slider plain (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    plain.setSize (20, 100);
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (plain), 14);

    plain.getProperties().set ("threshold", true);
    // The property replaces the radius of 14 with that of a thin marker.
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (plain), 4);

    // The numbers are flags of juce::BubbleComponent: 8 is right, 1 is above, and 15 is all four
    // sides together. The match is case-sensitive, so "Right" is treated like an unset position
    // and allows any side.
    const std::pair<const char*, int> placements[] = { { "right", 8 }, { "above", 1 }, { "Right", 15 }, { "", 15 } };
    for (const auto& [position, expected] : placements)
    {
        plain.getProperties().set ("popupPosition", position);
        EXPECT_EQ (lookAndFeel.getSliderPopupPlacement (plain), expected) << position;
    }

    lookAndFeel.uiScale = 1.0f;
    juce::Slider boxed (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxLeft);
    boxed.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 40, 20);
    boxed.setSize (100, 30);
    // The box keeps its 40 × 20 at the left edge. Its top is 6, one pixel lower than the (30 - 20)
    // / 2 = 5 of exact centring.
    EXPECT_EQ (lookAndFeel.getSliderLayout (boxed).textBoxBounds, juce::Rectangle<int> (0, 6, 40, 20));

    PyxMultiSamplerOscData slot;
    MultiSamplePatchData zones;
    PyxMultisamplerDataSource rows (slot, zones);
    PyxMultisamplerTableComponent table (rows, 1);
    PyxMultisamplerTableRangedSlider range (rows, table, 0, PyxMultisamplerTableRangedSlider::velocityRange);
    range.setSize (200, 20);
    // A range slider in the table is inset by 4 on either side: 200 - 2 × 4 = 192.
    EXPECT_EQ (lookAndFeel.getSliderLayout (range).sliderBounds, juce::Rectangle<int> (4, 0, 192, 20));
}

TEST (PyxLookAndFeelTest, WheelsDrawOneOf154Frames)
{
    PyxLookAndFeel lookAndFeel;
    StripImageSlider wheel (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    wheel.setName ("modWheel");
    wheel.setSize (40, 10);
    juce::Array<juce::Colour> frames;
    // Just the last frame is red, so position 1.0 has to give index 153 exactly; one frame short
    // would show blue.
    for (int i = 0; i < 154; ++i)
        frames.add (i == 153 ? juce::Colours::red : juce::Colours::blue);
    wheel.stripImage = pyx::test::makeFramedImage (40, 1540, 40, 10, frames);

    juce::Image image (juce::Image::ARGB, 40, 10, true);
    juce::Graphics g (image);
    lookAndFeel.drawRotarySlider (g, 0, 0, 40, 10, 1.0f, 0.0f, 1.0f, wheel);
    EXPECT_EQ (image.getPixelAt (20, 5), juce::Colours::red);
    // Drawn over the same image, so the blue also shows that the new frame covers the old one.
    lookAndFeel.drawRotarySlider (g, 0, 0, 40, 10, 0.0f, 0.0f, 1.0f, wheel);
    EXPECT_EQ (image.getPixelAt (20, 5), juce::Colours::blue);
}

TEST (PyxLookAndFeelTest, PlainLinearSlidersAreAWhiteBarAndThresholdsTwoMarkers)
{
    PyxLookAndFeel lookAndFeel;
    juce::Component panel;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    panel.addAndMakeVisible (slider);
    slider.setSize (100, 10);

    juce::Image image (juce::Image::ARGB, 100, 10, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawLinearSlider (g, 0, 0, 100, 10, 40.0f, 0.0f, 100.0f, juce::Slider::LinearHorizontal, slider);
    }
    // The position is 40, so column 20 lies in the filled part and column 60 in the rest.
    EXPECT_EQ (image.getPixelAt (20, 5), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (60, 5), juce::Colour (0xff808080));

    slider.getProperties().set ("threshold", true);
    // Disabling the panel disables the slider too, and the markers are expected in their dimmed
    // grey.
    panel.setEnabled (false);
    juce::Image marker (juce::Image::ARGB, 100, 40, true);
    {
        juce::Graphics g (marker);
        // The vertical style passed here decides the drawing, although the slider was built as a
        // horizontal one. Position 20 is a row, with a marker at either end of it and nothing in
        // between.
        lookAndFeel.drawLinearSlider (g, 0, 0, 100, 40, 20.0f, 0.0f, 40.0f, juce::Slider::LinearVertical, slider);
    }
    EXPECT_EQ (marker.getPixelAt (1, 20), juce::Colour (0xff3c3c3c));
    EXPECT_EQ (marker.getPixelAt (98, 20), juce::Colour (0xff3c3c3c));
    EXPECT_EQ (marker.getPixelAt (50, 20).getAlpha(), 0);
}

// A horizontal tab's outline keeps a pixel clear on either side, so two
// neighbours' outlines (the selected one's too) never touch.
TEST (PyxLookAndFeelTest, TabShapesRoundTheOuterCornersOfTheHalfNearTheContent)
{
    PyxLookAndFeel lookAndFeel;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&lookAndFeel);
    bar.addTab ("one", juce::Colours::transparentBlack, -1);
    bar.setBounds (0, 0, 40, 21);

    auto* tab = bar.getTabButton (0);
    juce::Path shape;
    lookAndFeel.createTabButtonShape (*tab, shape, false, false);
    const auto area = tab->getActiveArea();
    // The half pixels let a one-pixel stroke fall on whole pixels. Its left line covers column 1
    // and its right line the last column but one, which leaves a clear column on both sides. For a
    // height of 21, the top would be 11 + 0.5 and the height 11.
    const auto expected = juce::Rectangle<float> (1.5f, std::ceil (area.getHeight() * 0.5f) + 0.5f,
                                                  (float) area.getWidth() - 3.0f, std::ceil (area.getHeight() * 0.5f));
    EXPECT_EQ (shape.getBounds(), expected);
    bar.setLookAndFeel (nullptr);
}

TEST (OscMixerPanLafTest, PanThumbIsTheBareImageAtHalfSize)
{
    OscMixerPanLaf lookAndFeel;
    StripImageSlider pan (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    pan.stripImage = pyx::test::makeFramedImage (30, 12, 30, 12, { juce::Colours::red });
    pan.highResolution = true;
    pan.imageScale = 3.0f;   // not applied
    // The 30 × 12 image is shown at 15 × 6, and half of 15 is cut to 7.
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (pan), 7);

    juce::Image image (juce::Image::ARGB, 100, 20, true);
    juce::Graphics g (image);
    lookAndFeel.drawLinearSlider (g, 0, 2, 100, 16, 50.0f, 0.0f, 100.0f, juce::Slider::LinearHorizontal, pan);
    // The thumb starts at 50 - 7 = 43 and is 15 wide, so it ends with column 57. It begins at the
    // top of the area, row 2, and its 6 rows end with row 7.
    EXPECT_EQ (image.getPixelAt (43, 2), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (57, 7), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (58, 7).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (43, 8).getAlpha(), 0);

    juce::Slider plain (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    plain.setLookAndFeel (&lookAndFeel);
    plain.setSize (100, 20);
    // A slider that is not a strip slider gets neither a track nor a thumb from this look.
    EXPECT_EQ (firstInkedColumn (pyx::test::paintToImage (plain)), -1);
    plain.setLookAndFeel (nullptr);
}

} // namespace
