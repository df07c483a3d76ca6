/*
 * Checks a level meter that picks one picture from a strip of frames according to the level in a
 * SimpleVuMeter2. The DSP object is shared by reference: the meter reads its atomic level and over
 * flag, and a click on the meter clears that flag and notifies change listeners.
 */
#include "effects/rack/distortion/SimpleVuMeter2.h"
#include "support/ComponentImages.h"
#include "support/SyntheticMouse.h"
#include "ui/effects/editors/distortion/HorizontalVuMeterComponent.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (HorizontalVuMeterComponent, PicksTheFrameOfEachLevelBand)
{
    struct Case { float db; int frame; };
    // The pairs straddle band edges. An edge belongs to the louder frame: -1.0 is still frame 0
    // and -1.01 is frame 1. Frame 12 takes everything below -35 dB.
    for (const auto& c : { Case { 3.0f, 0 }, Case { -1.0f, 0 }, Case { -1.01f, 1 }, Case { -5.0f, 3 },
                           Case { -13.0f, 6 }, Case { -13.5f, 7 }, Case { -35.0f, 11 }, Case { -35.1f, 12 },
                           Case { -200.0f, 12 } })
        EXPECT_EQ (HorizontalVuMeterComponent::frameFor (c.db), c.frame) << c.db;
}

TEST (HorizontalVuMeterComponent, DrawsItsFrameUnscaledAndNothingWithoutAStrip)
{
    SimpleVuMeter2 dsp;
    HorizontalVuMeterComponent meter (dsp);
    meter.setSize (60, 8);
    EXPECT_EQ (pyx::test::paintToImage (meter).getPixelAt (5, 4).getAlpha(), 0) << "no strip";

    juce::Array<juce::Colour> colours;
    // Each frame gets its own hue, so one pixel's colour tells which frame was drawn.
    for (int f = 0; f < HorizontalVuMeterComponent::numFrames; ++f)
        colours.add (juce::Colour::fromHSV ((float) f / 13.0f, 1.0f, 1.0f, 1.0f));

    meter.setStrip (pyx::test::makeFramedImage (41 * 13, 6, 41, 6, colours));
    dsp.levelDb = -5.0f;
    const auto image = pyx::test::paintToImage (meter);
    EXPECT_EQ (image.getPixelAt (5, 3), colours[3]);
    // The component is 60 wide, so a stretched frame would have covered x = 45.
    EXPECT_EQ (image.getPixelAt (45, 3).getAlpha(), 0) << "one frame 41 wide";
}

TEST (HorizontalVuMeterComponent, APollReadsTheDspAndAClickClearsItsOverFlag)
{
    SimpleVuMeter2 dsp;
    dsp.prepare (44100.0);

    // A tenth of a second of 1 kHz with a peak of 1.1, about 0.8 dB over full scale, which raises
    // the over flag.
    for (int i = 0; i < 4410; ++i)
        dsp.processSample (1.1f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 44100.0));

    HorizontalVuMeterComponent meter (dsp);
    meter.setVisible (true);
    meter.timerCallback();
    EXPECT_GE (HorizontalVuMeterComponent::frameFor (dsp.levelDb.load()), 0);
    EXPECT_LE (HorizontalVuMeterComponent::frameFor (dsp.levelDb.load()), 1);
    EXPECT_TRUE (dsp.over.load());

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
        int messages = 0;
    } counter;
    meter.addChangeListener (&counter);
    meter.mouseDown (pyx::test::makeMouseEvent (meter, { 5.0f, 3.0f }));
    // Change messages are posted asynchronously; this delivers them now, without a message loop.
    meter.dispatchPendingMessages();
    EXPECT_EQ (counter.messages, 1);
    // The counter is destroyed before the meter, so it must be taken off the listener list first.
    meter.removeChangeListener (&counter);
    EXPECT_FALSE (dsp.over.load());
}
