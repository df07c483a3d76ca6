/*
 * Pins the geometry and the drawing of the on-screen keyboard. Key positions are asked for
 * directly, while drawing goes through a helper that paints one key into a small transparent image
 * and hands back a single pixel. The skin images are flat-coloured frames, so the colour of that
 * pixel tells which image and which of its frames were chosen.
 */
#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"

#include "support/ComponentImages.h"
#include "ui/controls/Palette.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour upColour { 0xff204060 }, downColour { 0xff60a0c0 }, firstColour { 0xffc04020 };

// Two w × h frames stacked in one image, the up frame first and the pressed one second.
juce::Image keyImage (int w, int h, juce::Colour up, juce::Colour down)
{
    return pyx::test::makeFramedImage (w, 2 * h, w, h, { up, down });
}

juce::Colour drawWhite (OrvaneKeyboardComponent& keyboard, int note, bool down, juce::Point<int> at = { 10, 30 })
{
    juce::Image image (juce::Image::ARGB, 20, 60, true);
    juce::Graphics g (image);
    keyboard.drawWhiteNote (note, g, { 0.0f, 0.0f, 20.0f, 60.0f }, down, false, {}, {});
    return image.getPixelAt (at.x, at.y);
}

TEST (OrvaneKeyboardComponentTest, BlackKeysAreCentredOnTheirNudgedBoundary)
{
    juce::MidiKeyboardState state;
    OrvaneKeyboardComponent keyboard (state, juce::KeyboardComponentBase::horizontalKeyboard);
    EXPECT_TRUE (keyboard.getKeyPosition (61, 20.0f).isEmpty());   // no black image: not clickable

    keyboard.blackKeyLeftImage = keyImage (24, 40, upColour, downColour);

    struct Case { int note; float start, end; };
    // White keys are 20 wide, so 60 starts at 5 × 7 × 20 = 700. Centred on the boundary at 720,
    // the 24-wide key 61 would start at 708; a nudge of -1 makes that 707. In the same way 66
    // moves by -2 from 768, and 70 by +2 from 808.
    const Case cases[] = { { 61, 707.0f, 731.0f }, { 60, 700.0f, 720.0f }, { 66, 766.0f, 790.0f }, { 70, 810.0f, 834.0f } };

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (keyboard.getKeyPosition (c.note, 20.0f).getStart(), c.start) << c.note;
        EXPECT_FLOAT_EQ (keyboard.getKeyPosition (c.note, 20.0f).getEnd(), c.end) << c.note;
    }

    keyboard.blackKeysHighResolution = true;
    // The 24-pixel image now counts as double density, so the key is 12 wide.
    EXPECT_FLOAT_EQ (keyboard.getKeyPosition (61, 20.0f).getLength(), 12.0f);
}

TEST (OrvaneKeyboardComponentTest, WhiteKeysDrawTheirLettersFrameOrTheRangeEnds)
{
    juce::MidiKeyboardState state;
    OrvaneKeyboardComponent keyboard (state, juce::KeyboardComponentBase::horizontalKeyboard);
    keyboard.setAvailableRange (60, 84);
    keyboard.whiteKeyImages[2] = keyImage (20, 60, upColour, downColour);   // "C"

    // 72 is a C in the middle of the range, so no image for a range end can replace the letter's.
    EXPECT_EQ (drawWhite (keyboard, 72, false), upColour);
    EXPECT_EQ (drawWhite (keyboard, 72, true), downColour);

    keyboard.firstKeyImage = keyImage (20, 60, firstColour, firstColour);
    EXPECT_EQ (drawWhite (keyboard, 60, false), firstColour);

    // A pressed highlighted key: its pressed frame, then the marker dot 12 px above the bottom.
    keyboard.setHighlightedKeys ({ 72 });
    EXPECT_EQ (drawWhite (keyboard, 72, true, { 10, 48 }), keyboard.markerColourDown);
    EXPECT_EQ (drawWhite (keyboard, 72, true, { 10, 30 }), downColour);

    // A letter the skin gave no image for still shows a key.
    EXPECT_GT (drawWhite (keyboard, 62, false).getAlpha(), 0);
}

// A chosen key shows its pressed frame under the accent, whether or not the
// state holds it down; the others keep their frames.
TEST (OrvaneKeyboardComponentTest, ChosenKeysArePressedAndFilledInTheAccent)
{
    struct ChordKeyboard : OrvaneKeyboardComponent
    {
        using OrvaneKeyboardComponent::OrvaneKeyboardComponent;
        bool isChosen (int note) const override { return note == 72; }
    };

    juce::MidiKeyboardState state;
    ChordKeyboard keyboard (state, juce::KeyboardComponentBase::horizontalKeyboard);
    keyboard.setAvailableRange (60, 84);
    keyboard.whiteKeyImages[2] = keyImage (20, 60, upColour, downColour);   // "C"

    // Drawn with down false, so the pressed frame can come from isChosen alone.
    const auto chosen = drawWhite (keyboard, 72, false);
    const auto expected = downColour.overlaidWith (pyx::palette::accent.withAlpha (0.6f));
    // Blending the accent may round a channel by one.
    EXPECT_NEAR (chosen.getRed(), expected.getRed(), 1);
    EXPECT_NEAR (chosen.getGreen(), expected.getGreen(), 1);
    EXPECT_NEAR (chosen.getBlue(), expected.getBlue(), 1);
    // 84 is a C as well, but not the chosen one.
    EXPECT_EQ (drawWhite (keyboard, 84, false, { 10, 30 }), upColour);
}

TEST (OrvaneKeyboardComponentTest, HighlightedKeysKeepTheirOrder)
{
    juce::MidiKeyboardState state;
    OrvaneKeyboardComponent keyboard (state, juce::KeyboardComponentBase::horizontalKeyboard);
    keyboard.setHighlightedKeys ({ 60, 64, 67 });
    // The same keys in another order must replace the list; comparing the two as sets would miss
    // the change.
    keyboard.setHighlightedKeys ({ 67, 64, 60 });
    EXPECT_EQ (keyboard.getHighlightedKeys(), juce::Array<int> ({ 67, 64, 60 }));
    // 60 is a C, which JUCE's own keyboard labels with its octave.
    EXPECT_TRUE (keyboard.getWhiteNoteText (60).isEmpty());
}
} // namespace
