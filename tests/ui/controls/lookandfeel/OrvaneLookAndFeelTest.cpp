/*
 * Checks how the base look turns strip images, faders and level meters into pixels. Strips are
 * built from flat-coloured frames, so one pixel reveals the frame that was picked. Some tests
 * paint the whole component, which takes in its enabled state and its look; others call a drawing
 * method directly with chosen positions. The meter tests run the base look and the editor's look
 * side by side, because the two differ at the top of the scale.
 */
#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/strips/StripImageSlider.h"

#include "support/ComponentImages.h"

#include <gtest/gtest.h>

namespace
{
// Frame i gets a red of 20 * i + 10, so neighbouring frames differ by 20. The cast to uint8 holds
// up to 13 frames (250); a 14th would wrap round.
juce::Array<juce::Colour> frameColours (int count)
{
    juce::Array<juce::Colour> colours;
    for (int i = 0; i < count; ++i)
        colours.add (juce::Colour ((juce::uint8) (20 * i + 10), 80, 160));
    return colours;
}

TEST (OrvaneLookAndFeelTest, RotaryStripsDrawTheFrameOfThePositionAndEnabledState)
{
    OrvaneLookAndFeel lookAndFeel;
    juce::Component panel;
    StripImageSlider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    panel.addAndMakeVisible (slider);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setBounds (0, 0, 32, 32);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);

    // 64 × 320 with a disabled column: ten 32-pixel frames; 0.5 → 4.5 → frame 4.
    auto colours = frameColours (10);
    // Frames are listed row by row, so each enabled colour is followed by its darker twin in the
    // second column.
    juce::Array<juce::Colour> grid;
    for (auto c : colours)
        grid.add (c), grid.add (c.darker (0.5f));
    slider.stripImage = pyx::test::makeFramedImage (64, 320, 32, 32, grid);
    slider.hasDisabledFrames = true;

    EXPECT_EQ (pyx::test::paintToImage (slider).getPixelAt (16, 16), colours[4]);
    // The slider itself is not touched: a JUCE component counts as disabled as soon as its parent
    // is.
    panel.setEnabled (false);
    EXPECT_EQ (pyx::test::paintToImage (slider).getPixelAt (16, 16), colours[4].darker (0.5f));
    panel.setEnabled (true);
    // The property alone selects the disabled column, with the slider enabled again.
    slider.getProperties().set ("drawAsDisabled", true);
    EXPECT_EQ (pyx::test::paintToImage (slider).getPixelAt (16, 16), colours[4].darker (0.5f));

    // No usable strip (none, or smaller than one frame): the framework's knob.
    for (auto image : { juce::Image(), juce::Image (juce::Image::ARGB, 64, 10, true) })
    {
        slider.stripImage = image;
        const auto painted = pyx::test::paintToImage (slider);
        bool inked = false;
        for (int y = 0; y < 32 && ! inked; ++y)
            for (int x = 0; x < 32 && ! inked; ++x)
                inked = painted.getPixelAt (x, y).getAlpha() > 0;
        EXPECT_TRUE (inked);
    }
    slider.setLookAndFeel (nullptr);
}

TEST (OrvaneLookAndFeelTest, StripThumbsAreDrawnAtTheirShownSize)
{
    OrvaneLookAndFeel lookAndFeel;
    StripImageSlider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.stripImage = pyx::test::makeFramedImage (40, 20, 40, 20, { juce::Colours::red });
    slider.highResolution = true;
    // At high resolution the 40 × 20 image is shown at 20 × 10, and the radius is half that width.
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (slider), 10);

    juce::Image image (juce::Image::ARGB, 100, 30, true);
    juce::Graphics g (image);
    lookAndFeel.drawLinearSliderThumb (g, 0, 5, 100, 20, 50.0f, 0.0f, 100.0f, juce::Slider::LinearHorizontal, slider);
    // Centred on position 50, the 20-wide thumb covers columns 40 to 59. Vertically it starts at
    // the top of the area, so it covers rows 5 to 14; centring it in the height of 20 would have
    // put it at row 10.
    EXPECT_EQ (image.getPixelAt (40, 5), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (59, 14), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (60, 14).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (40, 15).getAlpha(), 0);

    juce::Slider plain;
    plain.setSize (20, 100);
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (plain), 9);
}

// A fader with its strip image shows only the thumb, on the track the skin
// paints behind it; without an image it keeps the framework's groove.
TEST (OrvaneLookAndFeelTest, StripFadersLeaveTheirTrackToTheSkin)
{
    OrvaneLookAndFeel lookAndFeel;
    StripImageSlider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setBounds (0, 0, 24, 104);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);

    // Counts the visible pixels that are not exactly the thumb's colour. A thumb drawn at a
    // fractional position would be counted too, through its blended edges, so a count of 0 also
    // means that it lies on whole pixels.
    const auto inkOtherThan = [&slider] (juce::Colour thumb)
    {
        const auto painted = pyx::test::paintToImage (slider);
        auto pixels = 0;
        for (int y = 0; y < painted.getHeight(); ++y)
            for (int x = 0; x < painted.getWidth(); ++x)
                if (const auto c = painted.getPixelAt (x, y); c.getAlpha() > 0 && c != thumb)
                    ++pixels;
        return pixels;
    };

    slider.stripImage = pyx::test::makeFramedImage (24, 12, 24, 12, { juce::Colours::red });
    EXPECT_EQ (inkOtherThan (juce::Colours::red), 0);

    slider.stripImage = {};
    EXPECT_GT (inkOtherThan (juce::Colours::red), 0) << "the framework's groove and thumb";
    slider.setLookAndFeel (nullptr);
}

// Which one-pixel bars of a horizontal meter are lit, dimmed or dark.
juce::String meterBars (juce::LookAndFeel& lookAndFeel, int width, float levelDb)
{
    LevelMeterSource source;
    PeakMeterComponent meter (&source);
    meter.setLookAndFeel (&lookAndFeel);
    meter.setColour (PeakMeterComponent::meterColourId, juce::Colour (0xffc0c0c0));
    meter.setSize (width, 4);

    juce::Image image (juce::Image::ARGB, width, 4, true);
    juce::Graphics g (image);
    // The meter methods are a separate interface; the cast to a reference throws if the look does
    // not implement it.
    dynamic_cast<PeakMeterComponent::OrvaneLookAndFeelMethods&> (lookAndFeel).drawPeakMeter (g, meter, 0.0f, levelDb);
    meter.setLookAndFeel (nullptr);

    juce::String bars;
    for (int x = 0; x < width; ++x)
    {
        const auto c = image.getPixelAt (x, 2);
        // One character per column: a dot for nothing drawn, # for the full meter colour, and -
        // for ink with another red value, which is a dimmed bar.
        bars << (c.getAlpha() == 0 ? "." : c.getRed() == 0xc0 ? "#" : "-");
    }
    return bars;
}

TEST (OrvaneLookAndFeelTest, MetersLightWholeBarsForTheirLevel)
{
    OrvaneLookAndFeel base;
    PyxLookAndFeel editor;
    const auto lit = [] (const juce::String& bars) { return bars.retainCharacters ("#").length(); };
    const auto dim = [] (const juce::String& bars) { return bars.retainCharacters ("-").length(); };

    // A width of 41 holds 21 one-pixel bars with gaps between them. At 10 dB, the top of the
    // scale, the base look lights them all, while the editor's look leaves the last one dimmed.
    EXPECT_EQ (lit (meterBars (base, 41, 10.0f)), 21);
    EXPECT_EQ (lit (meterBars (editor, 41, 10.0f)), 20);
    EXPECT_EQ (meterBars (editor, 41, 10.0f).getLastCharacter(), '-');
    EXPECT_EQ (lit (meterBars (base, 41, 40.0f)), 21);    // above the range: every bar
    EXPECT_EQ (lit (meterBars (base, 41, -80.0f)), 0);
    EXPECT_EQ (dim (meterBars (base, 41, -80.0f)), 21);

    // A vertical meter fills up from the bottom to its level, and shows nothing when silent.
    LevelMeterSource source;
    PeakMeterComponent meter (&source);
    meter.setLookAndFeel (&editor);
    meter.setColour (PeakMeterComponent::meterColourId, juce::Colours::red);
    meter.setSize (6, 70);
    const auto silent = pyx::test::paintToImage (meter);
    EXPECT_EQ (silent.getPixelAt (3, 1).getAlpha(), 0);
    EXPECT_EQ (silent.getPixelAt (3, 68).getAlpha(), 0);
    source.maximum.store (0.1f);   // -20 dB: 40 of 70 dB
    // Called by hand because no message loop runs here; the meter has to pick up the stored
    // maximum before it is painted.
    meter.timerCallback();
    const auto filled = pyx::test::paintToImage (meter);
    // 70 rows for 70 dB make one row per dB, so 40 dB fill the rows from 30 down. Rows 29 and 31
    // lie on either side of that edge.
    EXPECT_EQ (filled.getPixelAt (3, 29).getAlpha(), 0);
    EXPECT_EQ (filled.getPixelAt (3, 31), juce::Colours::red);
    meter.setLookAndFeel (nullptr);

    meter.setSize (41, 6);
    // From -60 to 10 dB is the whole scale. The horizontal area reaches one column past the meter,
    // 42 for a width of 41, while the vertical one is exactly the meter's bounds.
    EXPECT_EQ (editor.getPeakMeterRepaintArea (meter, -60.0f, 10.0f), juce::Rectangle<int> (0, 0, 42, 6));
    meter.setSize (6, 41);
    EXPECT_EQ (editor.getPeakMeterRepaintArea (meter, -60.0f, 10.0f), meter.getLocalBounds());
}
} // namespace
