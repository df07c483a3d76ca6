/*
 * Checks the left and right edges of single keys for several key widths and black-key images.
 */
#include "ui/editor/panels/PyxKeyboardComponent.h"

#include <gtest/gtest.h>

namespace
{
struct KeyCase
{
    int note;
    float start, end;
};

void expectKeys (const PyxKeyboardComponent& keyboard, float keyWidth, std::initializer_list<KeyCase> cases)
{
    for (const auto& c : cases)
    {
        const auto range = keyboard.getKeyPosition (c.note, keyWidth);
        EXPECT_EQ (range.getStart(), c.start) << c.note;
        EXPECT_EQ (range.getEnd(), c.end) << c.note;
    }
}

TEST (PyxKeyboardComponentTest, KeyEdgesFollowTheOffsetTableOnWholePixels)
{
    juce::MidiKeyboardState state;
    PyxKeyboardComponent keyboard (state, juce::KeyboardComponentBase::horizontalKeyboard);

    // Without a black-key image a black key has no width.
    expectKeys (keyboard, 20.0f, { { 61, 718, 718 } });

    // The black key takes the image's width around a fixed centre: note 61 had its zero-width edge
    // at 718, and 12 pixels give 712 to 724. White note 60 follows 35 white keys, and 35 * 20 =
    // 700.
    keyboard.blackKeyLeftImage = juce::Image (juce::Image::ARGB, 12, 40, true);
    expectKeys (keyboard, 20.0f, { { 60, 700, 720 }, { 61, 712, 724 }, { 63, 736, 748 }, { 66, 772, 784 },
                                   { 68, 794, 806 }, { 70, 816, 828 }, { 71, 820, 840 } });

    keyboard.blackKeyLeftImage = juce::Image (juce::Image::ARGB, 30, 40, true);
    keyboard.blackKeysHighResolution = true;
    keyboard.blackKeyScale = 1.5f;
    // Start and width are rounded separately: note 2 starts at 13.5, rounded to 14, and adds a
    // width of 14 to end at 28.
    expectKeys (keyboard, 13.5f, { { 1, 0, 22 }, { 2, 14, 28 }, { 4, 27, 41 } });
}
} // namespace
