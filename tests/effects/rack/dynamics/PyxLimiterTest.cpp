/*
 * Checks the limiter module in the first rack slot: its starting controls, how they map to the
 * limiter inside, and that the look-ahead control has no effect. Values set on the parameter block
 * are read back from the inner limiter after a short block has been processed. The last test
 * renders the same levels with and without modulation and compares both audio and input meter.
 */
#include "effects/rack/EffectTypes.h"
#include "effects/rack/dynamics/PyxLimiter.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

using pyx::test::RackRig;

namespace
{
struct LimiterRig
{
    LimiterRig()
    {
        slot.setEffectType (pyx::effects::limiter);
        slot.getParameters().active->setValueNotifyingHost (1.0f);
        // The mix starts at one half, so it is raised to let the limited signal alone be heard.
        slot.getParameters().dryWet->setValue (1.0f);
    }

    PyxLimiter& module() { return *dynamic_cast<PyxLimiter*> (slot.getModule()); }

    RackRig rig;
    // Bound to an insert of rig, so it has to be declared after it.
    FxModule& slot = *rig.rack.inserts[0];
};
} // namespace

TEST (PyxLimiter, ANewLimiterStartsItsControlsAtTheirDefaults)
{
    LimiterRig rig;
    auto& block = rig.slot.getParameters();

    // By the mapping that the next test checks, 0.9666667 is a threshold of -60 + 58 = -2 dB and
    // 0.5555556 a release of 50 + 250 = 300 ms.
    const float values[] = { 0.9666667f, 0.5555556f, 0.25f, 0.0f };
    const char* const labels[] = { "Threshold", "Release", "Look Ahead", "Soft Clip", "-", "-", "-", "-" };

    for (size_t n = 0; n < 8; ++n)
    {
        if (n < 4)
            EXPECT_NEAR (block.ctrl[n]->getValue(), values[n], 1.0e-6f) << n;
        EXPECT_EQ (block.ctrl[n]->displayName, "Insert Fx 1 - " + juce::String (labels[n]));
    }

    EXPECT_EQ (block.dryWet->getDefaultValue(), 0.5f);
    // The look-ahead control stands at 0.25, yet the limiter itself stays at 0.
    EXPECT_EQ (rig.module().limiter.getLookAhead(), 0.0f);
}

TEST (PyxLimiter, FollowsItsControlsButNeverLooksAhead)
{
    LimiterRig rig;
    auto& block = rig.slot.getParameters();

    struct Case
    {
        float threshold, release, lookAhead, softClip;
        float thresholdDb, releaseMs;
        bool soft;
    };

    // The threshold spans -60 to 0 dB and the release 50 to 500 ms, both linear: one half gives
    // -30 dB and 275 ms. Soft clipping starts at 0.5 inclusive, so 0.49 leaves it off. The
    // look-ahead varies from case to case, while the expected delay below stays at 0 samples.
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0f, 0.5f, -60.0f, 50.0f, true },
        { 1.0f, 1.0f, 0.3f, 0.49f, 0.0f, 500.0f, false },
        { 0.5f, 0.5f, 0.0f, 1.0f, -30.0f, 275.0f, true },
    };

    for (const auto& c : cases)
    {
        block.ctrl[0]->setValue (c.threshold);
        block.ctrl[1]->setValue (c.release);
        block.ctrl[2]->setValue (c.lookAhead);
        block.ctrl[3]->setValue (c.softClip);
        rig.rig.process (0.1f, 64);

        auto& limiter = rig.module().limiter;
        EXPECT_FLOAT_EQ (limiter.getThreshold(), c.thresholdDb);
        EXPECT_FLOAT_EQ (limiter.getRelease(), c.releaseMs);
        EXPECT_EQ (limiter.getLookAheadSamples(), 0);
        EXPECT_EQ (limiter.softClip, c.soft);
    }
}

TEST (PyxLimiter, ModulatingTheLookAheadAloneChangesNothingAudible)
{
    const auto render = [] (bool modulated)
    {
        LimiterRig rig;
        auto& lookAhead = *rig.slot.getParameters().ctrl[2];

        if (modulated)
        {
            // Sets up by hand what a modulation source would: a use count and a one-channel
            // buffer, filled before any block runs.
            lookAhead.useCount = 1;
            lookAhead.modulationBuffer.setSize (1, RackRig::blockSize);
            lookAhead.modulationBuffer.clear();
            lookAhead.modulationBuffer.setSample (0, 0, 0.5f); // held modulation
        }

        std::vector<float> out;
        for (int block = 0; block < 8; ++block)
        {
            // The level steps through 0, 0.8 and 1.6, so the render covers silence, a level below
            // full scale and one above it.
            const auto buffer = rig.rig.process (0.8f * (float) (block % 3), RackRig::blockSize);
            out.insert (out.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + RackRig::blockSize);
        }

        return std::make_pair (out, rig.module().inputMeters[0].maximum.load());
    };

    const auto plain = render (false);
    const auto perSample = render (true);
    // Stops the test on a length mismatch, since the loop below indexes both renders by the size
    // of the first.
    ASSERT_EQ (plain.first.size(), perSample.first.size());

    for (size_t i = 0; i < plain.first.size(); ++i)
        EXPECT_NEAR (perSample.first[i], plain.first[i], 1.0e-6f) << i;

    EXPECT_FLOAT_EQ (perSample.second, plain.second) << "every sample metered once";
}
