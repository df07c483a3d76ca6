/*
 * Sends synthetic drags to a ModSliderComponent and reads the result from the lane's value tree,
 * the value bubble and the sliders. A drag position is turned into a step of the shown bar and a
 * value from 0 to 1, stored under the step's number in the whole pattern. The drawing test goes
 * the other way, from lane values to pixels.
 */
#include "ui/notes/arpeggiator/ModSliderComponent.h"

#include "support/MessageLoop.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
struct ModSliderTest : public ::testing::Test
{
    juce::ValueTree lane { "modData0" };
    juce::CriticalSection laneLock;
    ModSliderComponent strip { "modSliders1", lane, laneLock, true };

    // With 16 steps to a bar, 320 pixels give each step 20, and the height of 80 makes a pixel
    // worth 0.0125.
    ModSliderTest() { strip.setSize (320, 80); }

    void dragAt (float x, float y)
    {
        strip.mouseDrag (pyx::test::makeMouseEvent (strip, { x, y }, {}, { x, y }));
        pyx::test::runMessageLoopFor (5);
    }
};

TEST_F (ModSliderTest, ADragPaintsTheStepUnderThePointerOfTheShownBar)
{
    dragAt (200, 50); // no bar shown yet
    EXPECT_FALSE (lane.hasProperty ("step9"));

    strip.showBar (2);
    dragAt (200, 50);
    // Sliders start one pixel in, so step 9 covers 181 to 200 and x = 200 is still in it: 2 * 16 +
    // 9 = 41. The value counts from the bottom, 1 - 50 / 80 = 0.375.
    EXPECT_FLOAT_EQ ((float) lane["step41"], 0.375f);
    EXPECT_EQ (strip.bubble.text, "37.50 %");
    EXPECT_TRUE (strip.bubble.isVisible());

    dragAt (50, -30); // above the strip: full value
    EXPECT_FLOAT_EQ ((float) lane["step34"], 1.0f);
    dragAt (330, 500); // right of and below it: the last step, 0
    EXPECT_FLOAT_EQ ((float) lane["step47"], 0.0f);

    strip.mouseUp (pyx::test::makeMouseEvent (strip, { 0, 0 }));
    EXPECT_FALSE (strip.bubble.isVisible());

    EXPECT_TRUE (strip.sliders[32]->isVisible());
    EXPECT_FALSE (strip.sliders[31]->isVisible());
    EXPECT_EQ (strip.sliders[41]->getBounds(), juce::Rectangle<int> (181, 0, 20, 80));
}

TEST_F (ModSliderTest, ReadOutsInPercentOrVelocity)
{
    ModSliderComponent velocity ("velocitySliders", lane, laneLock, false);
    // The last constructor argument picks the read-out: false gives a whole velocity number, true
    // a percentage with two decimals.
    EXPECT_EQ (velocity.valueText (0.5f), "64");
    EXPECT_EQ (strip.valueText (0.25f), "25.00 %");
}
} // namespace

// The strip's background and the space between its bars come from the
// look-and-feel's multi-slider hooks.
TEST (ModSliderDrawing, TheLookAndFeelsMultiSliderHooksDrawTheBackgroundAndKeepTheBarsApart)
{
    juce::ValueTree lane { "modData0" };
    juce::CriticalSection laneLock;
    ModSliderComponent strip { "modSliders1", lane, laneLock, true };
    strip.setSize (320, 80);
    strip.showBar (0);
    // Full bars, so that the row at height 40 read below crosses each of them.
    for (int step = 0; step < 16; ++step)
        lane.setProperty ("step" + juce::String (step), 1.0, nullptr);
    pyx::test::runMessageLoopFor (10); // the sliders follow their values asynchronously

    const juce::Colour background (0xff102030), bars (0xffc0c0c0);
    strip.getLookAndFeel().setColour (MultiSliderLookAndFeelMethods::multiSliderBackgroundColourId, background);
    strip.setBarLook (bars, 1.0f, 1.0f, 1);
    auto* look = dynamic_cast<MultiSliderLookAndFeelMethods*> (&strip.getLookAndFeel());
    ASSERT_NE (look, nullptr);
    // The pixel positions below hold only for a gap of 2, so another gap ends the test here.
    ASSERT_FLOAT_EQ (look->getMultiSliderBarGap(), 2.0f);

    const auto image = strip.createComponentSnapshot (strip.getLocalBounds());
    // The framework hands the bar 18 of the slider's 20 pixels, from its second.
    const auto left = strip.sliders[1]->getX() + 1;
    // Slider 1 starts at 21, so its bar area is pixels 22 to 39. The gap of 2 takes one pixel from
    // each side, which leaves the bar on 23 to 38 and background on 22 and 39.
    EXPECT_EQ (image.getPixelAt (left, 40), background); // half the gap
    EXPECT_EQ (image.getPixelAt (left + 1, 40), bars);
    EXPECT_EQ (image.getPixelAt (left + 16, 40), bars);
    EXPECT_EQ (image.getPixelAt (left + 17, 40), background);
}
