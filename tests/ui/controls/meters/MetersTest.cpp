/*
 * Tests the level meter and the popup bubble without a window. The meter tests write to a
 * LevelMeterSource as its producer would, then poll by calling the timer callback directly, so the
 * results don't depend on real time.
 */
#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/meters/PopupBubbleComponent.h"


#include "support/ComponentImages.h"

#include <gtest/gtest.h>

namespace
{
// Counts the repaints a meter asks its look-and-feel for.
struct CountingLookAndFeel : OrvaneLookAndFeel
{
    // Counts the call and passes it on, so the meter still gets the usual area.
    juce::Rectangle<int> getPeakMeterRepaintArea (PeakMeterComponent& meter, float previous, float now) override
    {
        ++repaints;
        return OrvaneLookAndFeel::getPeakMeterRepaintArea (meter, previous, now);
    }
    int repaints = 0;
};

TEST (PeakMeterComponentTest, SizeSetsThePixelsPerDecibel)
{
    LevelMeterSource source;
    PeakMeterComponent meter (&source);
    meter.setSize (10, 140);
    // 140 pixels at 2 per decibel span 70 dB.
    EXPECT_FLOAT_EQ (meter.getPixelsPerDb(), 2.0f);
}

TEST (PeakMeterComponentTest, IsOpaqueOnlyOverASetOpaqueBackground)
{
    LevelMeterSource source;
    PeakMeterComponent meter (&source);
    meter.setColour (PeakMeterComponent::meterColourId, juce::Colours::red);
    EXPECT_FALSE (meter.isOpaque());   // the framework's look-and-feel has no meter colours

    OrvaneLookAndFeel lookAndFeel;
    meter.setLookAndFeel (&lookAndFeel);
    // The look-and-feel alone is not enough: the meter has no background colour of its own yet.
    EXPECT_FALSE (meter.isOpaque());
    meter.setColour (PeakMeterComponent::backgroundColourId, juce::Colours::black);
    EXPECT_TRUE (meter.isOpaque());
    meter.setSize (4, 20);
    EXPECT_EQ (pyx::test::paintToImage (meter).getPixelAt (2, 2), juce::Colours::black);
    // The look-and-feel was declared after the meter and is destroyed first, so it must be
    // detached here.
    meter.setLookAndFeel (nullptr);
}

TEST (PeakMeterComponentTest, RepaintsOnlyForChangesOfADecibelOrMore)
{
    LevelMeterSource source;
    CountingLookAndFeel lookAndFeel;
    PeakMeterComponent meter (&source);
    meter.setLookAndFeel (&lookAndFeel);

    meter.timerCallback();
    // A silent source reads as the floor of -60 dB, which the meter already shows, so nothing is
    // repainted.
    EXPECT_FLOAT_EQ (meter.getLevelDb(), -60.0f);
    EXPECT_EQ (lookAndFeel.repaints, 0);

    // A peak between two polls is seen even after the level has decayed.
    source.maximum.store (1.0f);
    meter.timerCallback();
    EXPECT_FLOAT_EQ (meter.getLevelDb(), 0.0f);
    EXPECT_EQ (lookAndFeel.repaints, 1);
    // The poll takes the peak and sets it back to zero, so one peak is not counted again at the
    // next poll.
    EXPECT_FLOAT_EQ (source.maximum.load(), 0.0f);

    // 0.95 is about -0.45 dB, less than one decibel below the 0 dB shown, so the shown level stays
    // and no repaint is asked for.
    source.level.store (0.95f);
    meter.timerCallback();
    EXPECT_FLOAT_EQ (meter.getLevelDb(), 0.0f);
    EXPECT_EQ (lookAndFeel.repaints, 1);
    meter.setLookAndFeel (nullptr);
}

// Shown and hidden as the visibility watcher reports it (a real window needs a
// window manager that the headless display lacks).
TEST (PeakMeterComponentTest, PollsOnlyWhileShown)
{
    LevelMeterSource source;
    PeakMeterComponent meter (&source);
    EXPECT_FALSE (meter.isPolling());

    source.level.store (1.0f);
    meter.componentShowingChanged (meter, true);
    EXPECT_TRUE (meter.isPolling());
    EXPECT_FLOAT_EQ (meter.getLevelDb(), 0.0f);   // updated at once

    meter.componentShowingChanged (meter, false);
    EXPECT_FALSE (meter.isPolling());
}

TEST (PopupBubbleComponentTest, ContentSizeFollowsTheTextWhileShown)
{
    juce::Component owner;
    PopupBubbleComponent bubble (&owner);
    // Starting at -1 proves that a hidden bubble writes zeros and does not just leave the
    // arguments alone.
    int w = -1, h = -1;
    bubble.getContentSize (w, h);
    EXPECT_EQ (w, 0);
    EXPECT_EQ (h, 0);

    bubble.setVisible (true);
    bubble.font = juce::Font (10.0f);
    bubble.getContentSize (w, h);
    EXPECT_EQ (w, 18);
    EXPECT_EQ (h, 16);
}
} // namespace
