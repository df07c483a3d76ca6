/*
 * Paints number boxes into images and judges them by their pixels, since the look-and-feel draws
 * the number itself. The fixture puts one slider in a panel; paint() sizes and renders it, and
 * findInk() reduces the image to the area and colour of the text. Fonts and dragging are checked
 * on the same slider.
 */
#include "ui/controls/numbers/NumberSliderLookAndFeel.h"

#include "support/ComponentImages.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
// The bounds of the pixels a number box inked, and the colour it inked most.
struct Ink
{
    juce::Rectangle<int> bounds;
    juce::Colour colour;
};

// Takes the colour from the pixel with the highest alpha, because the smoothed edges of a glyph
// are fainter than its body. Among equals the first one found stays. A blank image gives empty
// bounds and a transparent colour.
Ink findInk (const juce::Image& image)
{
    Ink ink;
    int bestAlpha = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 0)
            {
                ink.bounds = ink.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                  : ink.bounds.getUnion ({ x, y, 1, 1 });
                if (c.getAlpha() > bestAlpha)
                    bestAlpha = c.getAlpha(), ink.colour = c;
            }

    return ink;
}

class NumberBoxTest : public ::testing::Test
{
protected:
    NumberBoxTest()
    {
        panel.addAndMakeVisible (slider);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setRange (0.0, 100.0, 1.0);
        slider.setValue (42.0);
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::yellow);
        slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colours::cyan);
    }

    ~NumberBoxTest() override { slider.setLookAndFeel (nullptr); }

    // Leaves the slider at this size, which later calls in the same test rely on.
    Ink paint (int w, int h)
    {
        slider.setSize (w, h);
        return findInk (pyx::test::paintToImage (slider));
    }

    // Declared first so that it is destroyed last, after the slider that uses it.
    NumberSliderLookAndFeel lookAndFeel;
    juce::Component panel;
    juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove };
};

TEST_F (NumberBoxTest, ValueColourFollowsTheSlidersPropertiesAndState)
{
    EXPECT_EQ (paint (60, 20).colour, juce::Colours::yellow);

    slider.setColour (juce::Slider::trackColourId, juce::Colours::red);
    // The property holds the id of the colour to use in place of the text box colour, so the
    // yellow set by the fixture gives way to red.
    slider.getProperties().set ("textColourId", (int) juce::Slider::trackColourId);
    EXPECT_EQ (paint (60, 20).colour, juce::Colours::red);

    // Disabling the parent is enough, as a JUCE component counts as disabled when its parent is.
    panel.setEnabled (false);
    EXPECT_EQ (paint (60, 20).colour, juce::Colour (0xff3c3c3c));
}

TEST_F (NumberBoxTest, ATallBoxReadsUpwardWithTheSameFont)
{
    const auto tall = paint (20, 60);
    EXPECT_GT (tall.bounds.getHeight(), tall.bounds.getWidth());
    // Nine tenths of the height: 60 * 0.9 = 54.
    EXPECT_FLOAT_EQ (lookAndFeel.getNumberFont (slider).getHeight(), 54.0f);

    slider.setSize (200, 60);   // the font follows the height, not the reading direction
    EXPECT_FLOAT_EQ (lookAndFeel.getNumberFont (slider).getHeight(), 54.0f);
}

TEST_F (NumberBoxTest, DraggingOnTheNumberMovesTheValue)
{
    slider.setSize (60, 20);
    auto* label = dynamic_cast<NumberSliderLookAndFeel::SliderLabelComp*> (slider.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    // The label covers the whole slider, so it is the label that receives the mouse.
    EXPECT_EQ (label->getBounds(), slider.getLocalBounds());

    // Upward by 50 pixels, which raises the value of a vertical-drag slider.
    pyx::test::dragThrough (*label, { 30.0f, 10.0f }, { juce::Point<float> (30.0f, -40.0f) });
    EXPECT_GT (slider.getValue(), 42.0);
}

TEST (NumberSliderLookAndFeelTest, ALabelOutsideASliderIsDrawnAsUsual)
{
    NumberSliderLookAndFeel lookAndFeel;
    juce::Label label ({}, "plain");
    label.setLookAndFeel (&lookAndFeel);
    label.setColour (juce::Label::textColourId, juce::Colours::green);
    label.setSize (60, 20);
    EXPECT_EQ (findInk (pyx::test::paintToImage (label)).colour, juce::Colours::green);
    label.setLookAndFeel (nullptr);
}
} // namespace
