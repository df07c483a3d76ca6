/*
 * Puts every distortion kind that createKind offers through the same checks, using only the
 * interface the kinds share. The signal tests set the rate, reset the kind, apply the six inputs
 * and then process buffers in place, so each run starts from a known state. They ask for bounded
 * output under extreme input, for results that don't depend on how a signal is cut into calls, and
 * for silence after a reset. The remaining tests fix the names, starting values, choice lists and
 * display texts, character by character. Kinds are addressed by number throughout, so the tables
 * here depend on the order in which createKind numbers them.
 */
#include "effects/rack/distortion/DistortionKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using pyx::distortion::createKind;
using pyx::distortion::numKinds;

// The arguments of setParameters in their order, so a call site can pass them as one braced list.
struct Inputs
{
    float drive, feedback, feedbackFrequency, c1, c2, c3;
};

void apply (Distortion& kind, const Inputs& in)
{
    kind.setParameters (in.drive, in.feedback, in.feedbackFrequency, in.c1, in.c2, in.c3);
}

// A full-scale mixture of a sine, a square and noise, with a huge spike now
// and then.
std::vector<float> harshSignal (int length, float spike, int seed)
{
    // The seed makes each run repeatable; callers use a different one per channel, so that left
    // and right carry different noise.
    juce::Random random (seed);
    std::vector<float> signal ((size_t) length);

    for (int i = 0; i < length; ++i)
    {
        const auto sine = std::sin ((float) i * 0.05f);
        const auto square = (i / 37) % 2 == 0 ? 0.5f : -0.5f;
        // Without the spikes the sum stays within 0.4 + 0.15 + 0.3 = 0.85.
        signal[(size_t) i] = 0.4f * sine + 0.3f * square + 0.3f * (random.nextFloat() * 2.0f - 1.0f);

        // Spikes fall on samples 350, 1051, 1752 and so on. As 701 is odd, the index alternates
        // between even and odd, and the spikes between plus and minus.
        if (i % 701 == 350)
            signal[(size_t) i] = (i % 2 == 0 ? spike : -spike);
    }

    return signal;
}
} // namespace

// Every kind at the corners of its inputs, at low, usual and very high rates:
// nothing turns infinite or NaN, even with spikes of 1e30 (a repeated
// subtraction fold would never finish on those), and a full-scale signal
// never runs away.
TEST (DistortionKinds, StayFiniteAndBoundedAtEveryCornerAndRate)
{
    const double rates[] = { 4000.0, 8000.0, 22050.0, 44100.0, 192000.0, 768000.0 };
    const float corners[] = { 0.0f, 1.0f };
    constexpr int length = 2048;

    for (int k = 0; k < numKinds; ++k)
    {
        // One instance goes through all rates and corners, so changing the rate of a kind that has
        // already run is tested as well.
        auto kind = createKind (k);

        for (const auto rate : rates)
        {
            kind->setSampleRate (rate);

            for (const auto drive : { 1.0f, 100.0f })
                for (const auto feedback : corners)
                    for (const auto frequency : corners)
                        for (int controls = 0; controls < 8; ++controls)
                            for (const auto spike : { 1.0f, 1.0e30f })
                            {
                                // Clears what the run before left behind. Without it, state from a
                                // run with spikes of 1e30 could carry into the next one with
                                // spikes of 1, which has to stay below 1000.
                                kind->reset();
                                // The three low bits of the counter are the three controls: 5,
                                // binary 101, sets the first and third to 1 and the second to 0.
                                apply (*kind, { drive, feedback, frequency, (float) (controls & 1),
                                                (float) ((controls >> 1) & 1), (float) ((controls >> 2) & 1) });
                                // The noise differs between the channels, but the spikes hit both
                                // on the same samples.
                                auto left = harshSignal (length, spike, 1), right = harshSignal (length, spike, 2);
                                kind->processStereo (left.data(), right.data(), length);

                                for (int i = 0; i < length; ++i)
                                {
                                    const auto l = left[(size_t) i], r = right[(size_t) i];
                                    // Checked for both spike sizes, whereas the limit of 1000
                                    // below applies only to spikes of 1, as the huge ones may
                                    // rightly give large output.
                                    ASSERT_TRUE (std::isfinite (l) && std::isfinite (r))
                                        << kind->getName() << " at " << rate << " Hz, drive " << drive << ", feedback "
                                        << feedback << ", frequency " << frequency << ", controls " << controls
                                        << ", spike " << spike << ", sample " << i;

                                    // Brassification is a delay, so its output follows the
                                    // driven input (up to 25 at drive 100).
                                    if (spike == 1.0f)
                                        ASSERT_LT (std::max (std::abs (l), std::abs (r)), 1000.0f)
                                            << kind->getName() << " at " << rate << " Hz, drive " << drive
                                            << ", feedback " << feedback << ", controls " << controls << ", sample " << i;
                                }
                            }
        }
    }
}

// The frame keeps all its state between calls, so one call per sample sounds
// like one call per block or calls of any length (across the frame's chunks);
// the feedback comb is in use, at a delay of 14 samples and, at the highest
// feedback frequency, one sample, on one channel and on two.
TEST (DistortionKinds, ABlockInOneCallOrSampleBySampleGivesTheSameSignal)
{
    constexpr int length = 1500;

    struct Case
    {
        const char* name;
        float feedbackFrequency;
        int channels;
        std::vector<int> callLengths; // repeated to the end; empty for one call
    };

    const Case cases[] = {
        { "one call", 0.7f, 2, {} },
        { "calls of 1 to 130 samples", 0.7f, 2, { 1, 2, 3, 63, 64, 65, 130 } },
        { "one-sample delay, one call", 1.0f, 2, {} },
        { "one-sample delay, uneven calls", 1.0f, 2, { 5, 64, 129 } },
        { "one channel, one call", 0.7f, 1, {} },
        { "one channel, uneven calls", 1.0f, 1, { 2, 65, 31 } },
    };

    for (const auto& testCase : cases)
    {
        for (int k = 0; k < numKinds; ++k)
        {
            // Two instances of the same kind, so that neither run can touch the other's state.
            auto whole = createKind (k), pieces = createKind (k);

            // Both copies get the same rate, reset and inputs, in the same order; the way the
            // signal is cut into calls is then the only difference between them.
            for (auto* kind : { whole.get(), pieces.get() })
            {
                kind->setSampleRate (48000.0);
                kind->reset();
                // (The tape's second control is its hiss, random unless 0.)
                apply (*kind, { 8.0f, 0.4f, testCase.feedbackFrequency, 0.3f, kind->getShortId() == "TAPE" ? 0.0f : 0.4f, 0.6f });
            }

            // Processing overwrites its input, so each instance needs its own copy of the signal.
            auto wholeLeft = harshSignal (length, 1.0f, 3), wholeRight = harshSignal (length, 1.0f, 4);
            auto pieceLeft = wholeLeft, pieceRight = wholeRight;

            // With one channel the right buffers are never touched and stay equal, so the
            // comparison of the right side has meaning only for the cases with two channels.
            const auto run = [&testCase] (Distortion& kind, float* left, float* right, int numSamples)
            {
                if (testCase.channels == 1)
                    kind.process (left, numSamples);
                else
                    kind.processStereo (left, right, numSamples);
            };

            for (int start = 0, call = 0; start < length; ++call)
            {
                const auto& lengths = testCase.callLengths;
                // An empty list gives the whole length at once and is tested first, as the
                // remainder by its size would divide by zero. Otherwise the lengths repeat and the
                // last call is cut to fit: 1, 2, 3, 63, 64, 65, 130 add up to 328, so after four
                // rounds 188 samples are left, taken as 1, 2, 3, 63, 64 and a final 55 in place of
                // 65.
                const auto n = lengths.empty() ? length : std::min (length - start, lengths[(size_t) call % lengths.size()]);
                run (*whole, wholeLeft.data() + start, wholeRight.data() + start, n);
                start += n;
            }

            // The reference is the same in every case: one call per sample.
            for (int i = 0; i < length; ++i)
                run (*pieces, pieceLeft.data() + i, pieceRight.data() + i, 1);

            for (int i = 0; i < length; ++i)
            {
                // A small tolerance and not equality, since sums kept per call may round
                // differently from sums kept per sample.
                ASSERT_NEAR (wholeLeft[(size_t) i], pieceLeft[(size_t) i], 2.0e-4f)
                    << whole->getName() << ", " << testCase.name << ", sample " << i;
                ASSERT_NEAR (wholeRight[(size_t) i], pieceRight[(size_t) i], 2.0e-4f)
                    << whole->getName() << ", " << testCase.name << ", sample " << i;
            }
        }
    }
}

// After a reset silence stays silent: exactly for most kinds; the diode
// clipper's table leaves a residual at its centre, the triode starts at its
// operating point.
TEST (DistortionKinds, SilenceAfterAResetStaysSilent)
{
    constexpr int length = 4096;

    for (int k = 0; k < numKinds; ++k)
    {
        auto kind = createKind (k);
        kind->setSampleRate (44100.0);
        kind->reset();
        // The controls keep the values the kind was created with. For the tape this means a hiss
        // of 0, without which its noise would break the demand for exact silence. The drive of 10
        // and the feedback of 0.5 would amplify and recirculate any residue.
        apply (*kind, { 10.0f, 0.5f, 0.3f, kind->getControlValue (0), kind->getControlValue (1), kind->getControlValue (2) });

        std::vector<float> left ((size_t) length), right ((size_t) length);
        kind->processStereo (left.data(), right.data(), length);

        // A tolerance of 0 together with ASSERT_LE demands samples of exactly zero from all kinds
        // but the two named here.
        const auto tolerance = kind->getShortId() == "DIODE" ? 1.0e-7f : kind->getShortId() == "TRIODE" ? 2.0e-3f : 0.0f;

        for (int i = 0; i < length; ++i)
            ASSERT_LE (std::max (std::abs (left[(size_t) i]), std::abs (right[(size_t) i])), tolerance)
                << kind->getName() << " sample " << i;
    }
}

TEST (DistortionKinds, NamesAndControlsOfEachKind)
{
    // What a newly created kind reports. A list size of 0 stands for a continuous control without
    // named choices.
    struct Expected
    {
        const char* name;
        const char* shortId;
        const char* controls[3];
        float values[3];
        int listSizes[3];
    };

    // The loop below indexes this table by kind number up to numKinds. A new kind needs its row at
    // the same index, or the loop would read past the end.
    const Expected expected[] = {
        { "Static waveshaper", "MULTIPLE", { "Hi-Pass", "Tone", "Shape" }, { 0.0f, 0.5f, 0.0f }, { 0, 0, 7 } },
        { "Complex waveshaper", "COMPLEX", { "HP", "Tone", "Complex" }, { 0.0f, 0.5f, 0.0f }, { 0, 0, 0 } },
        { "Ring Modulator", "RMODA", { "Diode", "Tone", "Rate" }, { 0.5f, 0.5f, 0.0f }, { 0, 0, 0 } },
        { "Bit Crusher", "BITC", { "Depth", "Tone", "Rate" }, { 0.0f, 0.5f, 0.0f }, { 15, 0, 0 } },
        { "Triode warmer", "TRIODE", { "Hi-Pass", "Tone", "Tube" }, { 0.0f, 0.5f, 1.0f }, { 0, 0, 3 } },
        { "Guitar Combo", "COMBO", { "HP", "Tone", "Level" }, { 0.0f, 0.5f, 0.5f }, { 0, 0, 0 } },
        { "Diode Clipper", "DIODE", { "HP", "Tone", "Shape" }, { 0.0f, 0.5f, 0.0f }, { 0, 0, 0 } },
        { "Tape saturation", "TAPE", { "LP", "Hiss", "Emph." }, { 0.5f, 0.0f, 0.3f }, { 0, 0, 0 } },
        { "Brassification", "BRASS", { "Amount", "Tone", "Shape" }, { 0.4f, 0.5f, 0.0f }, { 0, 0, 0 } },
        { "Compression", "COMP", { "Ratio", "Release", "Attack" }, { 0.0f, 0.2f, 0.0f }, { 0, 0, 0 } },
        { "Limiter", "LIMT", { "Lookahead", "SideTone", "Release" }, { 0.0f, 0.5f, 0.2f }, { 0, 0, 0 } },
    };

    for (int k = 0; k < numKinds; ++k)
    {
        const auto kind = createKind (k);
        const auto& e = expected[k];
        EXPECT_EQ (kind->getName(), e.name);
        EXPECT_EQ (kind->getShortId(), e.shortId);
        EXPECT_EQ (kind->getNumControls(), 3);

        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ (kind->getControlName (c), e.controls[c]) << e.name;
            EXPECT_EQ (kind->getControlValue (c), e.values[c]) << e.name;
            EXPECT_EQ (kind->getChoices (c).size(), e.listSizes[c]) << e.name;
            // The flag and the list have to agree: a control claims a list exactly when it offers
            // choices.
            EXPECT_EQ (kind->controlHasList (c), e.listSizes[c] > 0) << e.name;
        }
    }

    // Numbers just outside the range on either side give a null pointer, not a fallback kind.
    EXPECT_EQ (createKind (numKinds), nullptr);
    EXPECT_EQ (createKind (-1), nullptr);
}

TEST (DistortionKinds, ValueTexts)
{
    struct Case
    {
        int kind, control;
        float value;
        const char* text;
    };

    // Texts are compared to the character, down to kind 4 writing its frequency without a space. A
    // control with a list picks the nearest entry: of three tubes, 0.75 * 2 = 1.5 rounds up to the
    // last and 0.74 * 2 = 1.48 down to the middle one. A value above 1 or a control number past
    // the third gives an empty text.
    const Case cases[] = {
        { 0, 0, 0.0f, "20.00 Hz" },   { 0, 0, 1.0f, "20000.00 Hz" }, { 0, 1, 0.5f, "50 %" },
        { 0, 2, 1.0f, "foldover" },   { 0, 2, 0.5f, "square" },      { 0, 2, 1.2f, "" },
        { 2, 2, 0.0f, "0.12 Hz" },    { 3, 0, 0.0f, "16 bits" },     { 3, 0, 1.0f, "2 bits" },
        { 4, 0, 0.0f, "20.00Hz" },    { 4, 2, 0.75f, "12AX7" },      { 4, 2, 0.74f, "12AT7" },
        { 7, 0, 1.0f, "20000.00 Hz" }, { 7, 3, 0.5f, "" },           { 9, 0, 1.0f, "20.00:1" },
        { 9, 1, 0.0f, "0.10 s" },     { 9, 2, 1.0f, "30.00 ms" },    { 10, 0, 0.0f, "0.010 ms" },
        { 10, 1, 0.5f, "0.00%" },     { 10, 2, 1.0f, "500.00 ms" },  { 1, 2, 0.125f, "12 %" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (createKind (c.kind)->getControlText (c.control, c.value), c.text) << c.kind << "/" << c.control;

    // The feedback frequency runs from 10 to 15000 Hz, a different span from the 20 to 20000 Hz of
    // the filter controls above.
    const auto shaper = createKind (0);
    EXPECT_EQ (shaper->getFrequencyText (0.0f), "10.00 Hz");
    EXPECT_EQ (shaper->getFrequencyText (1.0f), "15000.00 Hz");
    EXPECT_EQ (shaper->getDriveText (0.0f), "0.0 dB");
    EXPECT_EQ (shaper->getDriveText (1.0f), "40.0 dB");
    // Compression and the limiter show a drive range of only 10 dB where the waveshaper has 40.
    EXPECT_EQ (createKind (9)->getDriveText (1.0f), "10.0 dB");
    EXPECT_EQ (createKind (10)->getDriveText (1.0f), "10.0 dB");
}
