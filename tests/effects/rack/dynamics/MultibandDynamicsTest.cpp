/*
 * Checks the three-band dynamics module in a rack slot, as compressor and as limiter. Signals go
 * through the slot in rack-sized blocks, and the tests look at the returned audio, the band output
 * meters or the settings of the band limiters. The control tests rely on a block being processed
 * between setting a value and reading its effect. Band gains start at zero and rise smoothly,
 * which matters for both the flatness and the silence test.
 */
#include "effects/rack/EffectTypes.h"
#include "effects/rack/dynamics/MultibandDynamics.h"
#include "support/RackTestRig.h"
#include "support/Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>

using pyx::test::RackRig;

namespace
{
struct MultibandRig
{
    explicit MultibandRig (int type = pyx::effects::multibandCompressor)
    {
        slot.setEffectType (type);
        slot.getParameters().active->setValueNotifyingHost (1.0f);
    }

    // Valid while the slot holds one of the multiband types; the result of the cast is not
    // checked.
    MultibandDynamics& module() { return *dynamic_cast<MultibandDynamics*> (slot.getModule()); }

    // Runs the slot on a copy of both channels of signal, in rack-sized blocks.
    std::vector<float> run (std::vector<float> signal)
    {
        juce::MidiBuffer midi;

        for (size_t start = 0; start < signal.size(); start += RackRig::blockSize)
        {
            // The last block may be shorter than the rest when the length is not a multiple of the
            // block size.
            const auto n = (int) std::min<size_t> (RackRig::blockSize, signal.size() - start);
            juce::AudioBuffer<float> buffer (2, n);
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, signal.data() + start, n);

            slot.processBlock (buffer, midi);
            // Both channels were fed the same samples, so the left one alone is kept as the
            // result.
            std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + n, signal.begin() + (long) start);
        }

        return signal;
    }

    // Must stay above slot, which refers to an insert inside it.
    RackRig rig;
    FxModule& slot = *rig.rack.inserts[0];
};

std::vector<float> sine (float hertz, float amplitude, int length)
{
    std::vector<float> samples ((size_t) length);
    for (int i = 0; i < length; ++i)
        samples[(size_t) i] = amplitude * std::sin (juce::MathConstants<float>::twoPi * hertz * (float) i / (float) RackRig::sampleRate);
    return samples;
}
} // namespace

TEST (MultibandDynamics, TheBandsOfAnImpulseSumToAFlatMagnitude)
{
    MultibandRig rig;
    rig.run (std::vector<float> (4800, 0.0f)); // the band gain smoothers rise from 0

    constexpr int length = 8192;
    std::vector<float> impulse (length, 0.0f);
    impulse[0] = 0.01f; // far below the thresholds of 0 dB
    const auto response = rig.run (impulse);
    const auto magnitude = pyx::test::magnitudeSpectrum (response.data(), length);

    // An impulse has the same magnitude in every bin, here 0.01, so dividing by it makes a perfect
    // sum of the bands read 0 dB. Bin 0 is left out.
    for (size_t bin = 1; bin < magnitude.size(); ++bin)
        EXPECT_NEAR (20.0f * std::log10 (magnitude[bin] / 0.01f), 0.0f, 0.01f) << "bin " << bin;
}

TEST (MultibandDynamics, ABandGainAtZeroSilencesThatBandInBothModes)
{
    for (const auto type : { pyx::effects::multibandCompressor, pyx::effects::multibandLimiter })
    {
        for (size_t band = 0; band < 3; ++band)
        {
            // A new rig for each band and type means that no meter or smoother carries over from
            // the case before.
            MultibandRig rig (type);
            // Set before the first block: the smoother starts at 0 and its target is 0, so the
            // band's meter can be expected to read exactly zero.
            rig.slot.getParameters().ctrl[band]->setValue (0.0f);

            std::vector<float> mix (9600, 0.0f);
            // One tone for each band, low, middle and high, so the two bands left open have
            // something to show on their meters.
            for (const auto hertz : { 60.0f, 1000.0f, 10000.0f })
            {
                const auto tone = sine (hertz, 0.2f, 9600);
                std::transform (mix.begin(), mix.end(), tone.begin(), mix.begin(), std::plus<float>());
            }

            rig.run (mix);
            auto& module = rig.module();

            for (size_t b = 0; b < 3; ++b)
            {
                const auto peak = module.bandOutputMeters[b].maximum.load();
                if (b == band)
                    EXPECT_EQ (peak, 0.0f) << effectTypeNames[type] << ", band " << b + 1;
                else
                    EXPECT_GT (peak, 0.05f) << effectTypeNames[type] << ", band " << b + 1;
            }
        }
    }
}

TEST (MultibandDynamics, ANewModuleStartsItsControlsAndNamesItsBands)
{
    MultibandRig rig (pyx::effects::multibandLimiter);
    auto& block = rig.slot.getParameters();

    // Three gains, three thresholds, then ratio and rate, in the order of the labels below.
    const float values[] = { 0.8571429f, 0.8571429f, 0.8571429f, 1.0f, 1.0f, 1.0f, 0.1578947f, 0.3f };
    const char* const labels[] = { "Gain 1", "Gain 2", "Gain 3", "Threshold 1", "Threshold 2", "Threshold 3",
                                   "Multiband Ratio", "Multiband Rate" };

    for (size_t n = 0; n < 8; ++n)
    {
        EXPECT_NEAR (block.ctrl[n]->getValue(), values[n], 1.0e-6f) << n;
        EXPECT_EQ (block.ctrl[n]->displayName, "Insert Fx 1 - " + juce::String (labels[n]));
    }

    EXPECT_EQ (block.dryWet->getValue(), 1.0f);
    EXPECT_EQ (block.dryWet->getDefaultValue(), 1.0f);
}

TEST (MultibandDynamics, TheBandLimitersFollowTheRateAndThresholdControlsAndAlwaysClipSoftly)
{
    struct Case
    {
        float rate, threshold;
        float releaseMs, thresholdDb;
    };

    MultibandRig rig (pyx::effects::multibandLimiter);
    auto& block = rig.slot.getParameters();

    // The release runs linearly from 50 to 500 ms, so a rate of 0.3 gives 50 + 0.3 * 450 = 185.
    // The threshold runs from -40 to 0 dB, so 0.5 gives -20.
    for (const auto& c : { Case { 0.0f, 0.5f, 50.0f, -20.0f }, Case { 1.0f, 0.0f, 500.0f, -40.0f },
                           Case { 0.3f, 1.0f, 185.0f, 0.0f } })
    {
        block.ctrl[7]->setValue (c.rate);
        for (size_t b = 0; b < 3; ++b)
            block.ctrl[3 + b]->setValue (c.threshold);

        // The limiters take over the new values while a block is processed; 64 samples are enough
        // for that.
        rig.run (std::vector<float> (64, 0.1f));

        for (auto* limiter : rig.module().limiters)
        {
            EXPECT_NEAR (limiter->getRelease(), c.releaseMs, 1.0e-3f);
            EXPECT_FLOAT_EQ (limiter->getThreshold(), c.thresholdDb);
            EXPECT_TRUE (limiter->softClip);
            EXPECT_EQ (limiter->getLookAheadSamples(), 0);
        }
    }
}
