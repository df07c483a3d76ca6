/*
 * Checks that the about box, its overlay and its version label are laid out afresh whenever the
 * picture set or the scale changes.
 */
#include "ui/editor/about/PyxAboutComp.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
TEST (PyxAboutCompTest, TheVersionLineFollowsThePictureAndTheScale)
{
    PyxLookAndFeel lookAndFeel;
    PyxAboutComp about ("2.5.0");
    about.setLookAndFeel (&lookAndFeel);
    EXPECT_TRUE (about.versionLabel.getText().startsWith ("v2.5.0 - ("));

    struct Case
    {
        bool hd;
        float scale;
        juce::Rectangle<int> box, label;
        float fontHeight;
    };

    // The box is 440 by 132 times the scale, so 1.5 gives 660 by 198. With HD pictures the font
    // height is 6 times the scale: 9 at 1.5 and 6 at 1.
    const Case cases[] = {
        { false, 1.0f, { 0, 0, 440, 132 }, { 286, 30, 154, 10 }, 11.0f },
        { true, 1.5f, { 0, 0, 660, 198 }, { 488, 45, 171, 15 }, 9.0f },
        { true, 1.0f, { 0, 0, 440, 132 }, { 325, 30, 114, 10 }, 6.0f },
    };

    for (const auto& c : cases)
    {
        lookAndFeel.uiScale = c.scale;
        about.setPictures (c.hd, c.scale);
        EXPECT_EQ (about.getBounds(), c.box) << c.scale;
        EXPECT_EQ (about.overlay.getBounds(), c.box) << c.scale;
        EXPECT_EQ (about.versionLabel.getBounds(), c.label) << c.scale;
        EXPECT_FLOAT_EQ (lookAndFeel.getLabelFont (about.versionLabel).getHeight(), c.fontHeight) << c.scale;
    }

    // The component does not own the look-and-feel, so it lets go of it before both are destroyed.
    about.setLookAndFeel (nullptr);
}
} // namespace
