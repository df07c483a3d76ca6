/*
 * Checks the rack's master equaliser through its parameters, through the setters meant for the
 * interface, and by the sound it makes. Test tones pass through the whole rack, and the output is
 * compared with the input, with a second rack or with a known gain. Gain changes glide in and the
 * filters keep state, so a test that measures a settled level runs one buffer first and discards
 * it. The magnitude readout is checked beside the audio, since the two should agree.
 */
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

using pyx::test::RackRig;

namespace
{
// Parameters take values from 0 to 1, so the real value goes through the parameter's own range
// first.
void setReal (PluginParameter& parameter, float real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (real));
}

// A two-channel buffer of a sine at the frequency, the same on both channels.
juce::AudioBuffer<float> sine (float frequency, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = 0.5f * std::sin (juce::MathConstants<float>::twoPi * frequency * (float) i / 48000.0f);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }

    return buffer;
}

// The buffer is taken by value because the rack works in place; the caller's input stays intact
// for comparison.
juce::AudioBuffer<float> equalise (RackRig& rig, juce::AudioBuffer<float> buffer, bool on = true)
{
    juce::MidiBuffer midi;
    rig.rack.processBlock (buffer, midi, on);
    return buffer;
}

// Loops over the length of a, so b must have two channels and be at least as long.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    auto largest = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return largest;
}
} // namespace

TEST (MasterEqualiser, RegistersFourBandsOfFourParameters)
{
    RackRig rig;
    const auto& eq = rig.rack.equaliser;

    for (size_t b = 0; b < 4; ++b)
    {
        const auto n = juce::String (b + 1);
        EXPECT_EQ (eq.q[b]->getParameterID(), "filter" + n + "Q");
        EXPECT_EQ (eq.frequency[b]->getName (100), "EQ Filter " + n + " Freq");
        EXPECT_FLOAT_EQ (eq.q[b]->normalisedToReal (eq.q[b]->getValue()), 0.707f);
        EXPECT_EQ (eq.bypass[b]->getText (1.0f, 10), "bypassed");
    }

    EXPECT_FLOAT_EQ (eq.frequency[2]->normalisedToReal (eq.frequency[2]->getDefaultValue()), 1000.0f);
}

TEST (MasterEqualiser, FlatBandsAreTheIdentityAndAnOffOrBypassedEqualiserTouchesNothing)
{
    RackRig rig;
    const auto input = sine (440.0f, 1024);
    // Flat bands still run as filters and may round, hence a tolerance. With the equaliser off,
    // the comparison below demands an exact match.
    EXPECT_LT (largestDifference (equalise (rig, input), input), 1.0e-5f);

    setReal (*rig.rack.equaliser.gain[1], 12.0f);
    EXPECT_EQ (largestDifference (equalise (rig, input, false), input), 0.0f);

    // Band 1 still carries its 12 dB here, so only its bypass can bring the output back to the
    // input.
    rig.rack.equaliser.bypass[1]->setValueNotifyingHost (1.0f);
    EXPECT_LT (largestDifference (equalise (rig, input), input), 1.0e-5f);
}

TEST (MasterEqualiser, APeakOfSixDecibelsShowsAndSoundsAtItsFrequency)
{
    RackRig rig;
    // The interface passes the gain as a linear factor: 2.0 is 20 * log10 (2) = 6.0206 dB.
    rig.rack.setEqBandGainFromUi (1, 2.0);
    rig.rack.setEqBandFrequencyFromUi (1, 1000.0);
    rig.rack.setEqBandQFromUi (1, 0.707);

    auto& eq = rig.rack.equaliser;
    EXPECT_NEAR (eq.gain[1]->normalisedToReal (eq.gain[1]->getValue()), 6.0206f, 1.0e-3f);
    EXPECT_NEAR (rig.rack.getEqMagnitudeAt (1000.0f), 6.02f, 0.01f);
    EXPECT_NEAR (rig.rack.getEqMagnitudeAt (50.0f), 0.0f, 0.2f);

    equalise (rig, sine (1000.0f, 4800)); // the gain glides in, the filter settles
    const auto out = equalise (rig, sine (1000.0f, 4800));
    // At 48 samples per cycle the tone has a sample exactly on its crest, so the largest sample is
    // the true amplitude.
    const auto peak = out.getMagnitude (0, 0, 4800);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (peak / 0.5f), 6.02f, 0.1f);

    for (auto* bypass : eq.bypass)
        bypass->setValueNotifyingHost (1.0f);
    EXPECT_FLOAT_EQ (rig.rack.getEqMagnitudeAt (1000.0f), 0.0f);
}

TEST (MasterEqualiser, FrequenciesAboveTheLimitAreProcessedAtPointFortyNineOfTheRate)
{
    RackRig high, limit;

    for (auto* rig : { &high, &limit })
    {
        setReal (*rig->rack.equaliser.gain[3], -12.0f);
        // 0.49 * 48000 is 23520 Hz. Asking for 24000 Hz must sound the same as asking for that
        // limit directly.
        setReal (*rig->rack.equaliser.frequency[3], rig == &high ? 24000.0f : 0.49f * 48000.0f);
    }

    const auto input = sine (15000.0f, 1024);
    EXPECT_LT (largestDifference (equalise (high, input), equalise (limit, input)), 1.0e-4f);
}

// Modulation can push a band's gain to nothing and its frequency past the
// limit; the bands stay defined and the output finite.
TEST (MasterEqualiser, ExtremeModulationAndUiValuesKeepTheOutputFinite)
{
    struct Case
    {
        int band;
        float modulation; // in every sample of gain, frequency and Q
    };

    for (const auto& c : { Case { 0, -5.0f }, Case { 1, -5.0f }, Case { 2, 3.0f }, Case { 3, -5.0f } })
    {
        RackRig rig;
        auto& eq = rig.rack.equaliser;

        // Fills each destination's buffer with an offset far outside the 0 to 1 range, so the sums
        // leave the range whatever the base value is.
        for (auto* destination : { eq.gain[(size_t) c.band], eq.frequency[(size_t) c.band], eq.q[(size_t) c.band] })
        {
            destination->useCount = 1;
            destination->modulationBuffer.setSize (1, RackRig::blockSize);
            destination->modulationBuffer.clear();
            juce::FloatVectorOperations::fill (destination->modulationBuffer.getWritePointer (0), c.modulation,
                                               RackRig::blockSize);
        }

        // The modulo picks bands other than the modulated one: for band 3, the zero gain goes to
        // band 0 and the 1 MHz request to band 1. Modulated and interface extremes thus act in the
        // same run.
        rig.rack.setEqBandGainFromUi ((c.band + 1) % 4, 0.0);
        rig.rack.setEqBandFrequencyFromUi ((c.band + 2) % 4, 1.0e6);

        // Filter state lives on between blocks, so three in a row give an unstable band time to
        // grow or a NaN time to spread.
        for (int block = 0; block < 3; ++block)
        {
            const auto out = equalise (rig, sine (100.0f, RackRig::blockSize));
            for (int i = 0; i < RackRig::blockSize; ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (0, i)) && std::isfinite (out.getSample (1, i)))
                    << "band " << c.band << ", block " << block << ", sample " << i;
        }

        EXPECT_TRUE (std::isfinite (rig.rack.getEqMagnitudeAt (30000.0f)));
        EXPECT_FLOAT_EQ (eq.gain[(size_t) (c.band + 1) % 4]->getValue(), 0.0f) << "no gain reads as the floor";
    }
}

TEST (MasterEqualiser, AGainChangeGlidesOverTwoHundredFiftySixSamples)
{
    RackRig rig;
    auto& eq = rig.rack.equaliser;
    // One block with flat gain comes first, so the glide starts from a settled factor of 1.
    equalise (rig, sine (100.0f, 64));
    setReal (*eq.gain[1], 6.0f);

    equalise (rig, sine (100.0f, 128));
    EXPECT_TRUE (eq.gainRamps[1].isRamping());
    // 6 dB is a factor of 1.99526. After 128 of 256 samples the ramp is halfway in linear gain,
    // not in decibels: 1 + 0.99526 * 0.5 = 1.4976.
    EXPECT_NEAR (eq.gainRamps[1].current, 1.0f + (1.99526f - 1.0f) * 0.5f, 1.0e-4f);

    equalise (rig, sine (100.0f, 128));
    EXPECT_FALSE (eq.gainRamps[1].isRamping());
    EXPECT_NEAR (eq.gainRamps[1].current, 1.99526f, 1.0e-4f);
}
