/*
 * Drives the compressor with whole signals in one call and checks its gain from the output samples
 * and from fbGain, the gain it publishes. A steady sine shows the static gain and the reduction,
 * and silence shows the pump, which reaches the detector only while the host plays. The sample
 * rate is set before processing, and the pump buffer is built for that rate.
 */
#include "effects/rack/algorithms/EffectCompressorGSSL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Row = EffectCompressorGSSL::Row;

struct Stereo
{
    explicit Stereo (int n) : left ((size_t) n), right ((size_t) n) {}
    std::vector<float> left, right;
};

// A 440 Hz sine of the amplitude on both channels.
Stereo sine (float amplitude, int n, double sampleRate)
{
    Stereo s (n);
    for (int i = 0; i < n; ++i)
        s.left[(size_t) i] = s.right[(size_t) i] = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * i / sampleRate);
    return s;
}

// Processes in place as a single block, so callers keep a copy when they need the input; the
// default position serves tests that don't depend on the transport.
void run (EffectCompressorGSSL& compressor, Stereo& s, const Effects::Position& position = {})
{
    compressor.processStereo (s.left.data(), s.right.data(), (int) s.left.size(), position, false);
}
} // namespace

TEST (EffectCompressorGSSL, AtRatioOneWithoutWarmthOnlyMakeupAndDryAct)
{
    struct Case
    {
        double makeupDb, dryDb;
    };

    // A dry level of -80 dB counts as off, while -79.9 dB still adds about 0.0001. The middle case
    // gives 1.995 + 0.1 = 2.095 times the input.
    for (const auto& c : { Case { 0.0, -80.0 }, Case { 6.0, -20.0 }, Case { 40.0, -79.9 } })
    {
        EffectCompressorGSSL compressor;
        compressor.setSampleRate (48000.0);
        compressor.setParameterValue (Row::threshold, -40.0);
        compressor.setParameterValue (Row::ratio, 1.0);
        compressor.setParameterValue (Row::makeup, c.makeupDb);
        compressor.setParameterValue (Row::dry, c.dryDb);

        auto signal = sine (0.9f, 9600, 48000.0);
        const auto input = signal;
        run (compressor, signal);

        const auto dryGain = c.dryDb == -80.0 ? 0.0 : std::pow (10.0, c.dryDb / 20.0);
        const auto gain = std::pow (10.0, c.makeupDb / 20.0) + dryGain;

        // The first 4800 samples, a tenth of a second, are left out to let the gains settle.
        for (size_t i = 4800; i < input.left.size(); ++i)
        {
            ASSERT_NEAR (signal.left[i], input.left[i] * gain, 1.0e-5 * gain) << c.makeupDb << " dB, " << i;
            ASSERT_EQ (signal.right[i], signal.left[i]);
        }

        // The sine is far above the -40 dB threshold, but ratio 1 asks for no reduction, so the
        // gain stays at one.
        EXPECT_NEAR (compressor.fbGain.load(), 1.0f, 1.0e-5f);
    }
}

TEST (EffectCompressorGSSL, ALoudSignalAboveTheThresholdIsTurnedDown)
{
    for (const bool automatic : { false, true })
    {
        EffectCompressorGSSL compressor;
        compressor.setSampleRate (44100.0);
        compressor.setParameterValue (Row::threshold, -30.0);
        compressor.setParameterValue (Row::ratio, 8.0);
        compressor.setParameterValue (Row::attack, 1.0);
        compressor.setParameterValue (Row::autoRelease, automatic);

        auto signal = sine (0.9f, 44100, 44100.0);
        run (compressor, signal);

        // Only the second half second is measured, after the attack. A drop of 12 dB means a peak
        // below about 0.226.
        const auto peak = *std::max_element (signal.left.begin() + 22050, signal.left.end());
        EXPECT_LT (20.0f * std::log10 (peak / 0.9f), -12.0f) << automatic;
        EXPECT_LT (compressor.fbGain.load(), 0.3f) << automatic;
    }
}

TEST (EffectCompressorGSSL, ThePumpIsAQuarterSecondBuiltOncePerRateAndSilentWhileTheHostStops)
{
    EffectCompressorGSSL compressor;

    for (const auto& [rate, length] : { std::pair { 44100.0, 11025 }, std::pair { 48000.0, 12000 } })
    {
        compressor.setSampleRate (rate);
        EXPECT_EQ (compressor.getPumpLength(), length);
        const auto* pump = compressor.getPump();
        // Setting the same rate again must return the same buffer; a new rate changes the length,
        // so pointer and length are fetched anew for each rate.
        compressor.setSampleRate (rate);
        EXPECT_EQ (compressor.getPump(), pump) << "kept for the same rate";
        EXPECT_EQ (pump[0], 0.0f) << "faded in";
        EXPECT_NEAR (pump[length - 1], 0.0f, 1.0e-3f) << "faded out";
    }

    // Full pump on a silent input: only a playing host lets the kick into the detector.
    compressor.setParameterValue (Row::autoPump, 100.0);
    compressor.setParameterValue (Row::threshold, -40.0);
    compressor.setParameterValue (Row::ratio, 20.0);

    Effects::Position position;
    position.bpm = 120.0;
    // The position is exactly on a beat. At 48000 Hz, the last rate set, a beat at 120 bpm is
    // 24000 samples, so the 6000 rendered cover its first quarter.
    position.ppqPosition = 3.0;

    for (const bool playing : { false, true })
    {
        // Clears the detector and gain state so that the second round starts like the first.
        compressor.reset();
        position.isPlaying = playing;
        Stereo silence (6000);
        run (compressor, silence, position);
        EXPECT_EQ (compressor.fbGain.load() < 0.999f, playing) << playing;
    }
}
