/*
 * Feeds linear gains to a reduction bar and checks the fraction it computes and the pixels it
 * paints. The bar refers to an atomic gain owned by the caller and takes its value over in
 * timerCallback, so each check polls before it reads or paints.
 */
#include "support/ComponentImages.h"
#include "ui/effects/editors/dynamics/GainReductionMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float gainAtDb (float db)
{
    return std::pow (10.0f, db / 20.0f);
}
} // namespace

TEST (GainReductionMeter, FillsTheHeightAtFortyDecibelsAndClampsOnlyWhenAsked)
{
    struct Case
    {
        float gain;
        float unclamped, clamped;
    };

    // The fraction is the reduction in dB divided by 40, so 10 dB gives 0.25 and 60 dB gives 1.5.
    // Reduction stops at 100 dB, hence 2.5 for a gain of 0 and also for 1.0e-6, which is -120 dB.
    const Case cases[] = {
        { 1.0f, 0.0f, 0.0f },                // no reduction: an empty bar
        { gainAtDb (-10.0f), 0.25f, 0.25f },
        { gainAtDb (-20.0f), 0.5f, 0.5f },
        { gainAtDb (-40.0f), 1.0f, 1.0f },
        { gainAtDb (-60.0f), 1.5f, 1.0f },
        { 0.0f, 2.5f, 1.0f },                // a silent band
        { 1.0e-6f, 2.5f, 1.0f },             // below -100 dB
    };

    for (const auto& c : cases)
    {
        std::atomic<float> gain { c.gain };
        GainReductionMeter bar (gain, juce::Colours::red, GainReductionMeter::Range::unclamped);
        GainReductionMeter bandBar (gain, juce::Colours::red, GainReductionMeter::Range::clampedToBar);
        bar.timerCallback();
        bandBar.timerCallback();
        EXPECT_NEAR (bar.getFraction(), c.unclamped, 1.0e-5f) << c.gain;
        EXPECT_NEAR (bandBar.getFraction(), c.clamped, 1.0e-5f) << c.gain;
    }
}

TEST (GainReductionMeter, DrawsABarDownFromTheTopEdge)
{
    std::atomic<float> gain { gainAtDb (-20.0f) };
    GainReductionMeter bar (gain, GainReductionMeter::singleBandColour, GainReductionMeter::Range::unclamped);
    bar.setSize (8, 40);
    bar.timerCallback();
    const auto image = pyx::test::paintToImage (bar);

    // Half of 40 rows is 20, so rows 0 to 19 are filled and row 20 is the first clear one.
    EXPECT_EQ (image.getPixelAt (4, 0), GainReductionMeter::singleBandColour);
    EXPECT_EQ (image.getPixelAt (4, 19), GainReductionMeter::singleBandColour);
    EXPECT_EQ (image.getPixelAt (4, 20).getAlpha(), 0) << "half the height at 20 dB";

    gain = 1.0f;
    bar.timerCallback();
    EXPECT_EQ (pyx::test::paintToImage (bar).getPixelAt (4, 0).getAlpha(), 0) << "the bar follows the gain";
}
