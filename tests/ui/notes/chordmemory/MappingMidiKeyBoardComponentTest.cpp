/*
 * Checks which key a point on the chord keyboard falls on, and that a click changes the list of
 * chosen keys without sounding a note. The fixture sizes the keyboard by hand, and mouse events
 * are built on the spot and passed straight to mouseDown and mouseUp.
 */
#include "ui/notes/chordmemory/MappingMidiKeyBoardComponent.h"

#include <gtest/gtest.h>

namespace
{
// The page's chord keyboard: keys 21 .. 108 of 12 px, black keys 8 px wide
// and 0.57 of the 72 px long.
struct MappingMidiKeyBoardComponentTest : public ::testing::Test
{
    MappingMidiKeyBoardComponentTest()
    {
        keyboard.blackKeyLeftImage = keyboard.blackKeyCenterImage = keyboard.blackKeyRightImage
            = juce::Image (juce::Image::ARGB, 8, 90, true);
        keyboard.setAvailableRange (21, 108);
        keyboard.setKeyWidth (12.0f);
        keyboard.setBlackNoteLengthProportion (0.57f);
        keyboard.setBounds (0, 0, 640, 72);
    }

    juce::MidiKeyboardState state;
    MappingMidiKeyBoardComponent keyboard { state, juce::KeyboardComponentBase::horizontalKeyboard };
};

TEST_F (MappingMidiKeyBoardComponentTest, BlackKeysWinWithinTheirLengthAndWhiteKeysBeyond)
{
    // C4 spans 276 .. 288 from the range's A0, C#4 283 .. 291.
    const struct
    {
        // The black keys end at 0.57 * 72, about 41 px, so x 287 is key 61 at y 40 and key 60 at y
        // 42. The range has 52 white keys, 624 px, so x 623 hits the last one and 630 none, which
        // gives -1.
        int x, y, key;
    } cases[] = {
        { 287, 10, 61 }, { 287, 40, 61 }, { 287, 42, 60 }, { 287, 70, 60 }, { 278, 10, 60 },
        { 0, 70, 21 },   { 623, 70, 108 }, { 630, 70, -1 }, { 287, 72, -1 }, { -1, 10, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (keyboard.findKeyAt ({ c.x, c.y }), c.key) << c.x << ", " << c.y;
}

TEST_F (MappingMidiKeyBoardComponentTest, AClickTogglesItsKeyWithoutPlayingIt)
{
    keyboard.chosenKeys = { 64, 60, 64 };
    const auto click = [this] (int x, int y)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { (float) x, (float) y },
                                  {}, 1.0f, 0, 0, 0, 0, &keyboard, &keyboard, juce::Time::getCurrentTime(),
                                  { (float) x, (float) y }, juce::Time::getCurrentTime(), 1, false);
        keyboard.mouseDown (e);
        keyboard.mouseUp (e);
    };

    // E4 starts two white keys right of C4, at 276 + 24 = 300, and y 60 is below the black keys.
    click (300, 60); // E4, chosen twice: both go
    EXPECT_EQ (keyboard.chosenKeys, (juce::Array<int> { 60 }));
    click (300, 60); // and comes back at the end
    EXPECT_EQ (keyboard.chosenKeys, (juce::Array<int> { 60, 64 }));
    EXPECT_EQ (keyboard.lastAddedKey, 64);
    click (630, 60); // past the highest key
    EXPECT_EQ (keyboard.chosenKeys, (juce::Array<int> { 60, 64 }));

    // The mask 0xffff covers all 16 MIDI channels.
    for (int note = 0; note < 128; ++note)
        EXPECT_FALSE (state.isNoteOnForChannels (0xffff, note)) << note;
}
} // namespace
