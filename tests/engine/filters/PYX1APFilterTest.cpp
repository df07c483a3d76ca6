/*
 * Checks the all-pass cascade at both ends of its resonance range: flat gain for sines when
 * nothing is fed back, and a long ring after an impulse when feedback is nearly full.
 */
#include "engine/filters/PYX1APFilter.h"

#include "FilterResponse.h"

#include <gtest/gtest.h>

using namespace pyx::test;

// An all-pass shifts phase but not level, so even 40 sections must stay within 1% of unity.
TEST (PYX1APFilter, PassesEveryFrequencyAtUnityGainWithoutFeedback)
{
    for (int poles : { 6, 40 })
    {
        PYX1APFilter filter (poles);
        for (float frequency : { 50.0f, 1000.0f, 15000.0f })
            EXPECT_NEAR (sineGain (filter, 48000.0f, frequency, 2000.0f, 0.025f), 1.0f, 0.01f)
                << filter.name << " at " << frequency << " Hz";
    }
}

TEST (PYX1APFilter, FullResonanceFeedbackRingsLongAfterAnImpulse)
{
    PYX1APFilter filter (6);
    prepareFilterAt (filter, 48000.0f, 2000.0f, 40.0f);
    auto response = runFilter (filter, impulse (48000), 2000.0f, 40.0f);
    // Feedback -0.9999 lets the impulse ring for many thousands of samples.
    EXPECT_GT (peakFrom (response, 20000), 0.01f);

    // Preparing the same instance again must clear the first ring, or its remains could lift the
    // quiet tail over 1e-6.
    prepareFilterAt (filter, 48000.0f, 2000.0f, 0.25f);
    response = runFilter (filter, impulse (48000), 2000.0f, 0.25f);
    EXPECT_LT (peakFrom (response, 20000), 1.0e-6f);
}
