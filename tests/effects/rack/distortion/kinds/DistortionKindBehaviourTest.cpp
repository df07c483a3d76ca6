/*
 * Checks the distortion kinds by numbers worked out beforehand: transfer curves, quantiser levels,
 * make-up gains, settled voltages and the decay of internal state. Most tests follow one path: set
 * the sample rate, set the six parameters, process a buffer in place, then read the result or a
 * getter. Where only the parameters matter, a block of zero samples brings them into effect
 * without touching audio. The two helpers supply a test tone and its level after a settling time.
 */
#include "effects/rack/distortion/kinds/DistortionBitCrusher.h"
#include "effects/rack/distortion/kinds/DistortionComplex.h"
#include "effects/rack/distortion/kinds/DistortionCompressor.h"
#include "effects/rack/distortion/kinds/DistortionDiodeClipper.h"
#include "effects/rack/distortion/kinds/DistortionMultiple.h"
#include "effects/rack/distortion/kinds/DistortionRingModulatorAnalog.h"
#include "effects/rack/distortion/kinds/DistortionTapeV1.h"
#include "effects/rack/distortion/kinds/DistortionTubeDrive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
std::vector<float> sine (int length, float amplitude, float frequency, double sampleRate)
{
    std::vector<float> signal ((size_t) length);

    for (int i = 0; i < length; ++i)
        signal[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);

    return signal;
}

// The mean is taken over the samples at and after from, so a start-up transient can be left out.
// from must lie below the signal's length, or the division is by zero.
float rms (const std::vector<float>& signal, int from)
{
    double sum = 0.0;

    for (size_t i = (size_t) from; i < signal.size(); ++i)
        sum += (double) signal[i] * signal[i];

    return (float) std::sqrt (sum / (double) (signal.size() - (size_t) from));
}
} // namespace

TEST (StaticWaveshaper, ShapeSelectsTanhAtZeroTheHardClipAtAHalfAndTheFoldAtOne)
{
    EXPECT_EQ (DistortionMultiple::curveFor (0.0f), DistortionMultiple::tanhCurve);
    EXPECT_EQ (DistortionMultiple::curveFor (0.5f), DistortionMultiple::squareCurve);
    EXPECT_EQ (DistortionMultiple::curveFor (1.0f), DistortionMultiple::foldoverCurve);
    // A shape beyond 1 is not held at the fold; the expected result is numCurves.
    EXPECT_EQ (DistortionMultiple::curveFor (1.5f), DistortionMultiple::numCurves);

    struct Case
    {
        int curve;
        float v, y;
    };

    // The fold is a triangle that repeats every 4 units and reflects at 1 and -1. So 1.5 gives 2 -
    // 1.5 = 0.5, -1.25 gives -2 + 1.25 = -0.75, 3.0 lands on the lower corner at -1, and 4.5 is
    // one period past 0.5. The square curve is a plain clamp: 3 becomes 1 while -0.25 passes.
    const Case cases[] = {
        { DistortionMultiple::tanhCurve, 0.5f, std::tanh (0.5f) },
        { DistortionMultiple::atanCurve, 1.0e6f, 1.0f },
        { DistortionMultiple::squareCurve, 3.0f, 1.0f },
        { DistortionMultiple::squareCurve, -0.25f, -0.25f },
        { DistortionMultiple::rectifierCurve, -0.5f, 0.5f },
        { DistortionMultiple::rectifierCurve, -7.0f, 1.0f },
        { DistortionMultiple::wkCurve, 1.0e9f, 2.0f },
        { DistortionMultiple::foldoverCurve, 0.3f, 0.3f },
        { DistortionMultiple::foldoverCurve, 1.5f, 0.5f },
        { DistortionMultiple::foldoverCurve, -1.25f, -0.75f },
        { DistortionMultiple::foldoverCurve, 3.0f, -1.0f },
        { DistortionMultiple::foldoverCurve, 4.5f, 0.5f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (DistortionMultiple::shape (c.curve, c.v), c.y, 1.0e-6f) << c.curve << " at " << c.v;

    // Near 1e30 neighbouring floats lie much further apart than the fold's period of 4, so no
    // exact result is meaningful and only the range is checked. A NaN fails too, since both
    // comparisons are then false.
    for (const auto v : { 1.0e30f, -1.0e30f, 3.0e38f, 12345.678f })
    {
        const auto folded = DistortionMultiple::foldover (v);
        EXPECT_TRUE (folded >= -1.0f && folded <= 1.0f) << v;
    }
}

TEST (ComplexWaveshaper, SilenceDecaysTheAllPassStatesToExactZeros)
{
    DistortionComplex shaper;
    shaper.setSampleRate (44100.0);
    shaper.setParameters (10.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f);

    auto left = sine (2048, 0.8f, 440.0f, 44100.0), right = left;
    shaper.processStereo (left.data(), right.data(), (int) left.size());
    // Without this check the zero at the end would also pass if the all-pass states had never been
    // filled.
    EXPECT_GT (shaper.largestAllPassState(), 0.01f);

    // 20 blocks of 4096 samples are about 1.9 seconds of silence. The comparison afterwards is
    // with exact zero, because a recursive filter that merely decays can linger at tiny denormal
    // values.
    for (int block = 0; block < 20; ++block)
    {
        std::vector<float> silenceLeft (4096), silenceRight (4096);
        shaper.processStereo (silenceLeft.data(), silenceRight.data(), (int) silenceLeft.size());
    }

    EXPECT_EQ (shaper.largestAllPassState(), 0.0f);
}

TEST (RingModulator, SilenceInIsSilenceOutAtEveryDiodeAndRate)
{
    for (const auto diode : { 0.0f, 0.5f, 1.0f })
        for (const auto rate : { 0.0f, 0.7f, 1.0f })
        {
            // A new modulator for each of the nine combinations keeps the state of one from
            // reaching the next.
            DistortionRingModulatorAnalog ring;
            ring.setSampleRate (48000.0);
            ring.setParameters (100.0f, 1.0f, 0.5f, diode, 0.5f, rate);

            std::vector<float> left (8192), right (8192);
            ring.processStereo (left.data(), right.data(), (int) left.size());

            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_TRUE (left[i] == 0.0f && right[i] == 0.0f) << diode << " " << rate << " sample " << i;
        }
}

TEST (BitCrusher, FullDepthLeavesFourLevelsRoundingNegativeValuesDown)
{
    std::set<float> levels;

    // Dropping 14 bits leaves steps of 16384. An input of -1 scales to -32767 and goes down to
    // -32768, while 1 scales to 32767 and goes down to 16384, so there are two levels below zero
    // but just one above it.
    for (int i = -1000; i <= 1000; ++i)
        levels.insert (DistortionBitCrusher::quantise ((float) i / 1000.0f, 14));

    const std::set<float> expected { -32768.0f / 32767.0f, -16384.0f / 32767.0f, 0.0f, 16384.0f / 32767.0f };
    EXPECT_EQ (levels, expected);

    // No bits dropped keeps the 16-bit value.
    EXPECT_FLOAT_EQ (DistortionBitCrusher::quantise (0.5f, 0), (float) (int) (0.5f * 32767.0f) / 32767.0f);
}

TEST (Triode, TubeTypeChangesAtThreeQuartersAndAQuarterWithAReset)
{
    DistortionTubeDrive triode;
    triode.setSampleRate (44100.0);

    struct Step
    {
        float tube;
        int type;
        float quiescentCathode;
    };

    // The steps walk the tube control downwards and straddle both borders. 0.75 still gives type 2
    // and 0.74 gives type 1; 0.26 is still type 1 and 0.25 already gives type 0. The last column
    // is the cathode voltage that each type rests at.
    const Step steps[] = {
        { 1.0f, 2, 1.1655093f }, { 0.76f, 2, 1.1655093f }, { 0.75f, 2, 1.1655093f }, { 0.74f, 1, 1.3494617f },
        { 0.26f, 1, 1.3494617f }, { 0.25f, 0, 1.6107959f }, { 0.0f, 0, 1.6107959f },
    };

    auto previousType = 2;

    for (const auto& step : steps)
    {
        // Drive the stage away from its operating point, then change the tube.
        std::vector<float> left = sine (512, 1.0f, 220.0f, 44100.0), right = left;
        triode.setParameters (10.0f, 0.5f, 0.2f, 0.0f, 0.5f, step.tube);
        // A length of zero applies the new tube without running a sample, so the voltage read
        // below is the one the reset left.
        triode.processStereo (left.data(), right.data(), 0);
        EXPECT_EQ (triode.getTubeType(), step.type) << step.tube;

        // Steps that keep the type, such as 1.0 to 0.76, are not expected to reset, so their
        // voltage is left unchecked here.
        if (step.type != previousType)
            EXPECT_FLOAT_EQ (triode.getCathodeVoltage (0), step.quiescentCathode) << "reset at " << step.tube;

        triode.processStereo (left.data(), right.data(), (int) left.size());
        // The audio has to move the voltage away from rest, or the equality at the next type
        // change would hold without a reset.
        EXPECT_NE (triode.getCathodeVoltage (0), step.quiescentCathode);
        previousType = step.type;
    }
}

TEST (Triode, MakeUpIsTwelveDecibelsLessTheDriveNeverBelowUnity)
{
    DistortionTubeDrive triode;
    triode.setSampleRate (44100.0);

    // Twelve decibels are a factor of 3.981, which is divided by the drive: a drive of 2 leaves
    // 1.9905. A drive of 4 would leave 0.995, so the floor of 1 takes over from there.
    for (const auto& [drive, makeup] : { std::pair { 1.0f, 3.9810717f }, { 2.0f, 1.9905359f }, { 4.0f, 1.0f }, { 100.0f, 1.0f } })
    {
        triode.setParameters (drive, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f);
        triode.process (nullptr, 0);
        EXPECT_NEAR (triode.getMakeupGain(), makeup, 1.0e-4f) << drive;
    }
}

TEST (DiodeClipper, LimitsAtTheTableEndsAndSettlesOnTheCircuitsDcVoltage)
{
    DistortionDiodeClipper clipper;
    clipper.setSampleRate (44100.0);
    clipper.process (nullptr, 0);

    EXPECT_FLOAT_EQ (clipper.processDiode (1.0e6f, 0), DistortionDiodeClipper::limit);
    EXPECT_FLOAT_EQ (clipper.processDiode (-1.0e6f, 0), -DistortionDiodeClipper::limit);

    struct Case
    {
        float w, settled;
    };

    for (const auto& c : { Case { 1.0f, 0.515f }, Case { 10.0f, 0.650f }, Case { 100.0f, 0.757f }, Case { -1.0f, -0.515f } })
    {
        // The stage carries state from sample to sample, so each case starts from a reset and
        // repeats its input until the output has settled.
        clipper.reset();
        float g = 0.0f;

        for (int i = 0; i < 200; ++i)
            g = clipper.processDiode (c.w, 0);

        EXPECT_NEAR (g, c.settled, 0.003f) << c.w;
    }

    // At the table's very end the interpolation still answers, below the limit.
    clipper.reset();
    float g = 0.0f;

    for (int i = 0; i < 200; ++i)
        g = clipper.processDiode (DistortionDiodeClipper::tableMaximum, 0);

    EXPECT_GT (g, 0.75f);
    EXPECT_LT (g, DistortionDiodeClipper::limit);
}

// Every clipper of the process (the distortion kind and the algorithmic
// reverb's drive stage) reads one solution table: an instance holds none.
TEST (DiodeClipper, InstancesShareOneSolutionTable)
{
    // Taking off the base class leaves what the clipper itself adds. A table of tableSize floats
    // held as a member would make that at least as large as the right-hand side.
    EXPECT_LT (sizeof (DistortionDiodeClipper) - sizeof (Distortion), sizeof (float) * (size_t) DistortionDiodeClipper::tableSize);

    DistortionDiodeClipper first, second;
    // Both instances receive the same inputs in the same order, so their states stay in step and
    // the outputs can be compared exactly.
    for (const auto w : { -100.0f, -3.0f, 0.01f, 0.5f, 7.0f, 121.0f })
        EXPECT_EQ (first.processDiode (w, 0), second.processDiode (w, 0)) << w;
}

TEST (Tape, WithoutHissItIsDeterministicWithAGainOfTwoOverPiAtLowLevels)
{
    DistortionTapeV1 first, second;
    std::vector<float> outputs[2];
    const auto input = sine (44100, 1.0e-3f, 100.0f, 44100.0);

    for (auto* tape : { &first, &second })
    {
        tape->setSampleRate (44100.0);
        // The fifth argument is the hiss: 0 here, 0.02 in the last part of the test.
        tape->setParameters (1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.3f);
        auto left = input, right = input;
        tape->processStereo (left.data(), right.data(), (int) left.size());
        outputs[tape == &first ? 0 : 1] = left;
    }

    EXPECT_EQ (outputs[0], outputs[1]);
    // The first 4410 samples, a tenth of a second, are left out as settling time. The 100 Hz tone
    // has 441 samples per cycle, so the remaining 39690 hold exactly 90 cycles and the ratio has
    // no error from a partial cycle.
    EXPECT_NEAR (rms (outputs[0], 4410) / rms (input, 4410), 2.0f / juce::MathConstants<float>::pi, 0.01f);

    // Any hiss adds noise even to silence.
    DistortionTapeV1 hissing;
    hissing.setSampleRate (44100.0);
    hissing.setParameters (1.0f, 0.0f, 0.0f, 0.5f, 0.02f, 0.3f);
    std::vector<float> left (4096), right (4096);
    hissing.processStereo (left.data(), right.data(), (int) left.size());
    EXPECT_GT (rms (left, 0), 0.0f);
}

TEST (CompressorKind, MakeUpIsHalfTheGainLostAtTheThreshold)
{
    DistortionCompressor compressor;

    struct Case
    {
        float drive, ratio, makeup;
    };

    // 10^0.95 is 19 dB, half of a 38 dB loss. A ratio control of 0 or a drive of 100 leaves no
    // make-up, so the gain is 1. The tolerance below scales with the expected gain.
    for (const auto& c : { Case { 1.0f, 1.0f, std::pow (10.0f, 0.95f) }, Case { 1.0f, 0.0f, 1.0f }, Case { 100.0f, 1.0f, 1.0f } })
    {
        compressor.setParameters (c.drive, 0.0f, 0.0f, c.ratio, 0.2f, 0.0f);
        compressor.process (nullptr, 0);
        EXPECT_NEAR (compressor.getMakeupGain(), c.makeup, 1.0e-3f * c.makeup) << c.drive << " " << c.ratio;
    }
}
