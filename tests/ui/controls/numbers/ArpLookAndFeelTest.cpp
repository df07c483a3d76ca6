#include "ui/controls/numbers/ArpLookAndFeel.h"

#include "support/ComponentImages.h"

#include <gtest/gtest.h>

namespace
{
// The colour of the strongest pixel the component inked.
juce::Colour strongestInk (juce::Component& component)
{
    const auto image = pyx::test::paintToImage (component);
    juce::Colour best;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > best.getAlpha())
                best = c;

    return best;
}
} // namespace

// A number takes the skin's font at its own height times the scale, whatever
// the box's size; a caption is never taller than itself before scaling.
TEST (ArpLookAndFeelTest, NumbersAndCaptionsTakeTheSkinFontAtTheScale)
{
    ArpLookAndFeel look;
    look.font = juce::Font (12.0f);
    look.scale = 1.5f;

    juce::Slider box { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove };
    box.setLookAndFeel (&look);

    for (const auto& size : { juce::Rectangle<int> (60, 20), { 20, 80 } })
    {
        box.setSize (size.getWidth(), size.getHeight());
        EXPECT_FLOAT_EQ (look.getNumberFont (box).getHeight(), 18.0f);
        ASSERT_NE (box.getChildComponent (0), nullptr);
        EXPECT_FLOAT_EQ (look.getLabelFont (dynamic_cast<juce::Label&> (*box.getChildComponent (0))).getHeight(), 18.0f);
    }

    juce::Label caption;
    for (const auto& [height, expected] : { std::pair { 30, 18.0f }, { 8, 12.0f } })
    {
        caption.setSize (50, height);
        EXPECT_FLOAT_EQ (look.getLabelFont (caption).getHeight(), expected) << height;
    }

    box.setLookAndFeel (nullptr);
}

// A box that sets no value colour takes the one of the panel around it;
// inside a disabled panel it is dark grey.
TEST (ArpLookAndFeelTest, TheValueColourComesFromThePanelAndGreysWhenDisabled)
{
    ArpLookAndFeel look;
    juce::Component panel;
    juce::Slider box { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove };
    panel.addAndMakeVisible (box);
    box.setLookAndFeel (&look);
    box.setRange (0.0, 100.0, 1.0);
    box.setValue (88.0);
    box.setSize (60, 20);

    EXPECT_EQ (strongestInk (box), juce::Colour (0xfff5f5f5));

    panel.setColour (juce::Slider::textBoxTextColourId, juce::Colours::orange);
    EXPECT_EQ (strongestInk (box), juce::Colours::orange);

    panel.setEnabled (false);
    EXPECT_EQ (strongestInk (box), juce::Colour (0xff3c3c3c));
    box.setLookAndFeel (nullptr);
}
