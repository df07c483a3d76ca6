/*
 * Tests a bank that holds a list of filter models, selects one by a type value and runs samples
 * through an input gain, the model, the inverse gain and a drive. The early tests cover the list,
 * selection and the moments at which a model is reset or prepared. The later ones compare the
 * bank's output with the same stages worked out separately, and the last does so for two banks in
 * series. Filters carry state from block to block, so a reference needs its own bank, prepared
 * alike and fed the same blocks.
 */
#include "engine/filters/SynthFilterBank.h"

#include "engine/filters/FilterModelNames.h"
#include "engine/filters/MS20Filter.h"
#include "engine/filters/MoogMystranFilter.h"
#include "support/FilterTestRig.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
using namespace pyx::test;

struct CatalogueEntry
{
    const char* name;
    const char* category;
};

const char* const other = "Other filters";
const char* const ladder = "Moog Transistor Ladder";
const char* const tpt = "Topology Preserving Transform";
const char* const vocal = "Vocal Philters";
const char* const pyx1 = "PYX 1 original filters";

// The order is part of the contract: entry i is checked against bank.models[i] and is selected by
// type value i + 1. An entry inserted in the middle would shift the type value of those after it.
const CatalogueEntry catalogue[] = {
    { "Roly", other }, { "Mogy - LP", ladder }, { "Mogy - HP", ladder }, { "Mogy - BP", ladder },
    { "Corgy", other }, { "EMS VCS3", other },
    { "Ober - LP", other }, { "Ober - HP", other }, { "Ober - BP", other },
    { "LP 6", tpt }, { "LP 12", tpt }, { "LP 12T", tpt }, { "HP 12T", tpt }, { "BP 12T", tpt },
    { "Vowel 1", vocal }, { "Vowel 2", vocal }, { "Vowel 3", vocal }, { "Vowel 4", vocal },
    { "Vowel 5", vocal }, { "Phase 1", vocal }, { "Phase 2", vocal },
    { "2-Pole", pyx1 }, { "2-Pole + saturated", pyx1 }, { "2-Pole HP", pyx1 },
    { "2-Pole HP + saturated", pyx1 }, { "2-Pole BP", pyx1 }, { "2-Pole BP + saturated", pyx1 },
    { "2-Pole Notch", pyx1 }, { "2-Pole Notch + saturated", pyx1 }, { "4-Pole", pyx1 },
    { "2-Pole Vintage", pyx1 }, { "2-Pole Vintage HP", pyx1 }, { "2-Pole Vintage BP", pyx1 },
    { "4-Pole Vintage", pyx1 }, { "4-Pole Vintage HP", pyx1 }, { "4-Pole Vintage BP", pyx1 },
    { "LP + Distortion", pyx1 }, { "LP + Drive", pyx1 }, { "Comb", pyx1 }, { "Allpass 6 Poles", pyx1 },
    { "Formant (a-e)", pyx1 }, { "Formant (a-i)", pyx1 }, { "Formant (a-o)", pyx1 },
    { "Formant (a-u)", pyx1 }, { "Allpass 20 Poles", pyx1 }, { "Allpass 40 Poles", pyx1 },
};

class SynthFilterBankTest : public ::testing::Test
{
protected:
    // GoogleTest constructs a new fixture for each test, so a selection or filter state never
    // carries over from one test to the next.
    SynthFilterBankTest() { buildFilterBank (bank); }

    SynthFilterBank bank;
};

TEST_F (SynthFilterBankTest, HoldsTheCatalogueActiveWithNothingSelected)
{
    // This must stop the test on a mismatch, because the loop indexes the catalogue by model
    // number and a longer bank would read past its end.
    ASSERT_EQ (bank.models.size(), (int) std::size (catalogue));
    for (int i = 0; i < bank.models.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (bank.models[i]->name, catalogue[i].name);
        EXPECT_EQ (bank.models[i]->category, catalogue[i].category);
        EXPECT_TRUE (bank.models[i]->active);
    }
    EXPECT_EQ (bank.selected, nullptr);
    EXPECT_EQ (bank.drive.amount, 0.0f);
    EXPECT_TRUE (bank.drive.active);
    EXPECT_EQ (bank.driveRamp.length, 256);

    // The filter-type parameter reads its value texts from a bank.
    EXPECT_EQ (filterModelDisplayNames(), bank.modelNames());
}

TEST_F (SynthFilterBankTest, SelectsByFilterTypeValue)
{
    // Type values count from 1, so 46 reaches the last model and 47 is the first value past it.
    // The cases share one bank in this order, so 0 following 5 also shows that a value without a
    // model clears an earlier selection.
    const struct
    {
        int type;
        const char* expected; // nullptr: no model
    } cases[] = {
        { 1, "Roly" }, { 46, "Allpass 40 Poles" }, { 5, "Corgy" },
        { 0, nullptr }, { 47, nullptr }, { 63, nullptr }, { -1, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        bank.select (c.type);
        const juce::String selectedName = bank.selected != nullptr ? bank.selected->name : "(none)";
        EXPECT_EQ (selectedName, c.expected != nullptr ? c.expected : "(none)");
    }
}

TEST_F (SynthFilterBankTest, ResetsOnlyANewlySelectedModel)
{
    // Index 4 is the model of type 5. The cast to a reference throws if another class stands at
    // that place, so a reordered bank fails here.
    auto& ms20 = dynamic_cast<MS20Filter&> (*bank.models[4]);
    prepareFilter (ms20, 48000.0);
    // Selecting comes before the noise, since a newly selected model is reset and would lose the
    // state that the test needs.
    bank.select (5);
    runFilter (ms20, whiteNoise (256), 1000.0f, 1.0f);
    const float state = ms20.s1.left();
    // Without a nonzero state here, the zero expected after the reset at the end would prove
    // nothing.
    ASSERT_NE (state, 0.0f);

    bank.select (5);
    EXPECT_EQ (ms20.s1.left(), state);

    // Leaving keeps the state; coming back resets it.
    bank.select (1);
    EXPECT_EQ (ms20.s1.left(), state);
    bank.select (5);
    EXPECT_EQ (ms20.s1.left(), 0.0f);
}

// A note start readies the selected model alone; any other model gets the
// note's rate, a reset and a coefficient update only when it is selected.
TEST_F (SynthFilterBankTest, PreparesTheSelectedModelNowAndOthersWhenSelected)
{
    bank.select (5);
    bank.prepare (96000.0f);

    // The models that are not selected must still show a rate of 0, the value they have before
    // being prepared.
    for (int i = 0; i < bank.models.size(); ++i)
        EXPECT_EQ (bank.models[i]->sampleRate, i == 4 ? 96000.0f : 0.0f) << bank.models[i]->name;
    EXPECT_TRUE (bank.selected->coefficientsDirty);

    auto& ladder = dynamic_cast<MoogMystranFilter&> (*bank.models[1]);
    // Plants a state and clears the flag by hand, so that the expectations below can hold only if
    // select itself changes them.
    ladder.s0 = 0.5f;
    ladder.coefficientsDirty = false;
    bank.select (2);
    EXPECT_EQ (ladder.sampleRate, 96000.0f);
    EXPECT_TRUE (ladder.coefficientsDirty);
    EXPECT_EQ (ladder.s0.left(), 0.0f);
}

// Runs one channel through a bank's selected model with the given gains.
std::vector<float> runChannel (SynthFilterBank& bank, std::vector<float> samples, float cutoff,
                               const std::vector<float>& gains)
{
    const auto n = samples.size();
    const std::vector<float> cutoffs (n, cutoff), resonances (n, 10.0f);
    // The null right pointer runs a single channel. The samples were taken by value, so the
    // caller's input stays intact for later comparisons.
    bank.process (samples.data(), nullptr, cutoffs.data(), resonances.data(), gains.data(), (int) n);
    return samples;
}

std::vector<float> runChannel (SynthFilterBank& bank, std::vector<float> samples, float cutoff, float gain)
{
    return runChannel (bank, samples, cutoff, std::vector<float> (samples.size(), gain));
}

TEST_F (SynthFilterBankTest, ChannelPassWrapsTheModelInTheGainAndItsInverse)
{
    const auto input = saw (110.0, 48000.0, 512);

    EXPECT_EQ (runChannel (bank, input, 1000.0f, 4.0f), input) << "no model selected";

    // The ladder saturates, so driving it four times harder and scaling back
    // differs from running it at unit gain. A steady gain and one gliding
    // over the block.
    std::vector<float> gliding (input.size());
    // The gain climbs from 1 towards 4 without reaching it; the last of the 512 samples gets 1 + 3
    // * 511 / 512, about 3.994.
    for (size_t i = 0; i < gliding.size(); ++i)
        gliding[i] = 1.0f + 3.0f * (float) i / (float) gliding.size();

    for (const auto& gains : { std::vector<float> (input.size(), 4.0f), gliding })
    {
        SynthFilterBank reference;
        buildFilterBank (reference);
        for (auto* b : { &bank, &reference })
        {
            // Selecting nothing first makes type 2 count as newly selected, which resets it. On
            // the second round the bank already holds type 2, and selecting it again would keep
            // the state left by the steady gain.
            b->select (0);
            b->select (2);
            prepareFilter (*b->selected, 48000.0);
        }
        const auto driven = runChannel (bank, input, 1000.0f, gains);

        auto expected = input;
        // Builds the expectation in the bank's order: gain in, model, gain out. The inverse uses
        // the gain of the same sample, which matters once the gain glides.
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] *= gains[i];
        expected = runFilter (*reference.selected, expected, 1000.0f, 10.0f, 512);
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] /= gains[i];

        ASSERT_EQ (driven.size(), expected.size());
        for (size_t i = 0; i < driven.size(); ++i)
            EXPECT_NEAR (driven[i], expected[i], 1.0e-5f) << i << (gains == gliding ? ", gliding" : ", steady");
        EXPECT_FALSE (bank.selected->coefficientsDirty);
    }

    // An inactive model leaves the signal as it came.
    bank.selected->active = false;
    const auto bypassed = runChannel (bank, input, 1000.0f, 4.0f);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_NEAR (bypassed[i], input[i], 1.0e-6f);
}

TEST_F (SynthFilterBankTest, DriveRunsOnlyAboveZeroAndRampsItsAmount)
{
    bank.select (10); // LP 6
    prepareFilter (*bank.selected, 48000.0);
    bank.drive.prepare (48000.0);
    const auto input = saw (110.0, 48000.0, 512);

    SynthFilterBank plain;
    buildFilterBank (plain);
    plain.select (10);
    prepareFilter (*plain.selected, 48000.0);
    // Two plain blocks are needed because the second starts from the state left by the first. The
    // bank's undriven run is compared with the first and its driven run with the second.
    const auto plainFirst = runChannel (plain, input, 5000.0f, 1.0f);
    const auto plainSecond = runChannel (plain, input, 5000.0f, 1.0f);

    EXPECT_EQ (runChannel (bank, input, 5000.0f, 1.0f), plainFirst) << "drive at 0 dB";

    // A 48-sample ramp to 40 dB, run sample by sample within the block.
    bank.driveRamp.length = 48;
    // Sets up the ramp field by field: 48 steps of 40/48, about 0.833 dB, arrive at 40 dB well
    // inside the 512-sample block. Repeated addition rounds, hence the tolerance on the final
    // amount below.
    bank.driveRamp.target = 40.0f;
    bank.driveRamp.remaining = 48;
    bank.driveRamp.step = 40.0f / 48.0f;
    const auto driven = runChannel (bank, input, 5000.0f, 1.0f);
    EXPECT_EQ (bank.driveRamp.remaining, 0);
    EXPECT_NEAR (bank.drive.amount, 40.0f, 1.0e-3f);
    EXPECT_TRUE (allFinite (driven));
    EXPECT_NE (driven, plainSecond);
}
// A steady drive runs inside the model's pass over both channels, with the
// result of the gain, the model, the inverse gain and then the drive (to
// rounding: the pass may fuse multiplies and adds, and undoes the gain by its
// reciprocal).
TEST_F (SynthFilterBankTest, SteadyDriveInTheModelsPassMatchesTheStagesInTurn)
{
    constexpr int n = 512;
    const auto inputLeft = saw (110.0, 48000.0, n), inputRight = whiteNoise (n);
    const Signal cutoffs (n, 800.0f), resonances (n, 10.0f), gains (n, 2.5f);

    // The model is selected before the bank is prepared, because prepare readies the selected
    // model alone.
    bank.select (2);
    bank.prepare (48000.0f);
    bank.drive.prepare (48000.0);
    bank.drive.amount = 20.0f;
    // The amount was written directly, so the flag is raised by hand to have the drive's gains
    // worked out again from it.
    bank.drive.gainsDirty = true;
    auto left = inputLeft, right = inputRight;
    bank.process (left.data(), right.data(), cutoffs.data(), resonances.data(), gains.data(), n);

    SynthFilterBank stages;
    buildFilterBank (stages);
    stages.select (2);
    prepareFilter (*stages.selected, 48000.0);
    auto expectedLeft = inputLeft, expectedRight = inputRight;
    for (auto* channel : { &expectedLeft, &expectedRight })
        for (auto& v : *channel)
            v *= 2.5f;
    // The model is called directly here and not through its bank, so the pending coefficient
    // update is carried out by hand and its flag cleared first.
    stages.selected->coefficientsDirty = false;
    stages.selected->updateCoefficients();
    // The stages are left empty because the loops before and after this call apply the gain and
    // its inverse, and the drive follows separately.
    stages.selected->processStereo (expectedLeft.data(), expectedRight.data(), cutoffs.data(), resonances.data(), n, {});
    for (auto* channel : { &expectedLeft, &expectedRight })
        for (auto& v : *channel)
            v /= 2.5f;
    stages.drive.prepare (48000.0);
    stages.drive.amount = 20.0f;
    stages.drive.gainsDirty = true;
    stages.drive.processStereo (expectedLeft.data(), expectedRight.data(), n);

    for (const auto& [out, expected] : { std::pair (&left, &expectedLeft), std::pair (&right, &expectedRight) })
    {
        // The tolerance scales with the channel's own peak: a peak of 2 allows an error of 2.0e-5.
        // Rounding errors grow with the level, which the drive changes.
        const float tolerance = 1.0e-5f * peak (*expected);
        for (size_t i = 0; i < out->size(); ++i)
            ASSERT_NEAR ((*out)[i], (*expected)[i], tolerance) << i;
    }
}
// Two banks' slots in series: the first's output added into the second's
// input. Where the two models share one pass, it gives what the slots give in
// turn (to rounding: each pass may fuse other multiplies and adds), block
// after block, whether cutoffs and gains hold or move; where they do not, or
// while a drive glides, it runs nothing and says so.
TEST (SynthFilterBankSeries, OnePassMatchesTheSlotsInTurn)
{
    constexpr int blocks = 3;
    // Adding one turns a position in the list into a type value: index 1 becomes type 2.
    const auto lp = filterModelDisplayNames().indexOf ("Mogy - LP") + 1;
    const auto hp = filterModelDisplayNames().indexOf ("Mogy - HP") + 1;
    const auto bp = filterModelDisplayNames().indexOf ("Mogy - BP") + 1;
    const auto ms20 = filterModelDisplayNames().indexOf ("Corgy") + 1;

    // The flag shared is the answer expected from processSeries. In this table it is true where
    // both slots hold the same Mogy type and no drive glides, and false for mixed types, a pairing
    // with Corgy or a gliding drive.
    const struct
    {
        int firstType, secondType;
        float firstDrive, secondDrive; // dB
        bool cutoffsMove, gainsGlide, driveGlides;
        bool shared;
        // The cases with 2 and 5 samples are shorter than the eight-sample refresh interval, so
        // filter state has to carry correctly over many closely spaced block ends.
        int n = 128; // samples per block
    } cases[] = {
        { lp, lp, 20.0f, 20.0f, false, false, false, true },
        { lp, lp, 0.0f, 0.0f, true, false, false, true },
        { hp, hp, 0.0f, 30.0f, true, true, false, true },
        { bp, bp, 10.0f, 0.0f, false, true, false, true },
        { lp, lp, 20.0f, 0.0f, true, false, false, true, 2 },
        { lp, lp, 20.0f, 20.0f, true, true, false, true, 5 },
        { bp, lp, 10.0f, 0.0f, false, true, false, false },
        { lp, lp, 20.0f, 20.0f, false, false, true, false },
        { lp, ms20, 0.0f, 0.0f, false, false, false, false },
        { ms20, lp, 0.0f, 0.0f, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        const int n = c.n;
        SCOPED_TRACE (::testing::Message() << c.firstType << " into " << c.secondType << ", blocks of " << n
                                           << (c.cutoffsMove ? ", moving" : "")
                                           << (c.gainsGlide ? ", gliding gains" : "") << (c.driveGlides ? ", gliding drive" : ""));
        // Both pairs are set up alike, but one takes the shared pass and the other two separate
        // calls. They cannot share banks, since either run would advance the state that the other
        // starts from.
        std::array<SynthFilterBank, 2> series, inTurn;
        for (auto* banks : { &series, &inTurn })
        {
            for (size_t slot = 0; slot < 2; ++slot)
            {
                auto& bank = (*banks)[slot];
                buildFilterBank (bank);
                bank.select (slot == 0 ? c.firstType : c.secondType);
                bank.prepare (48000.0f);
                bank.drive.prepare (48000.0);
                bank.drive.amount = slot == 0 ? c.firstDrive : c.secondDrive;
                bank.drive.gainsDirty = true;
                // A ramp of 200 outlasts the 128-sample block of the gliding case, so the drive is
                // still moving throughout the block on offer.
                if (c.driveGlides)
                    bank.driveRamp.set (bank.drive.amount + 5.0f, 200);
            }
        }

        Signal cutoffs (n), gains (n);
        const Signal resonances (n, 10.0f);
        const auto input = saw (110.0, 48000.0, n * blocks), noise = whiteNoise (n * blocks);

        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < n; ++i)
            {
                // Time runs on across the blocks, so moving controls do not jump at a block's
                // start. With 128 samples per block the second one begins at t = 1/3, which gives
                // a cutoff of 1300 Hz and a gain of about 1.67.
                const auto t = (float) (b * n + i) / (float) (n * blocks);
                cutoffs[(size_t) i] = c.cutoffsMove ? 300.0f + 3000.0f * t : 900.0f;
                gains[(size_t) i] = c.gainsGlide ? 1.0f + 2.0f * t : 2.0f;
            }

            const auto from = input.begin() + b * n, noiseFrom = noise.begin() + b * n;
            // Lanes 0 and 1 are the first slot's left and right. Lanes 2 and 3 are the second
            // slot's own input, filled with signal so that overwriting it instead of adding to it
            // would show.
            std::array<Signal, 4> a { Signal (from, from + n), Signal (noiseFrom, noiseFrom + n), Signal (n, 0.1f),
                                      Signal (noiseFrom, noiseFrom + n) };
            // Copied before the shared pass, which works in place on the lanes.
            auto expected = a;

            const auto pass = [&] (Signal& left, Signal& right) {
                return FilterSlotPass { left.data(), right.data(), cutoffs.data(), resonances.data(), { gains.data(), nullptr } };
            };
            const bool shared = SynthFilterBank::processSeries (series[0], pass (a[0], a[1]), series[1], pass (a[2], a[3]), n);
            ASSERT_EQ (shared, c.shared);
            if (! shared)
                break;

            inTurn[0].process (expected[0].data(), expected[1].data(), cutoffs.data(), resonances.data(), gains.data(), n);
            for (size_t i = 0; i < (size_t) n; ++i)
            {
                // What is added is the first slot's finished output, after its inverse gain and
                // drive, and the second slot's gain then applies to the sum.
                expected[2][i] += expected[0][i];
                expected[3][i] += expected[1][i];
            }
            inTurn[1].process (expected[2].data(), expected[3].data(), cutoffs.data(), resonances.data(), gains.data(), n);

            // Lanes 0 and 1 are compared too, as the first slot's output must remain in its own
            // buffers besides feeding the second slot.
            for (size_t k = 0; k < a.size(); ++k)
                for (size_t i = 0; i < (size_t) n; ++i)
                    ASSERT_NEAR (a[k][i], expected[k][i], 1.0e-5f) << "block " << b << ", lane " << k << ", sample " << i;
        }
    }
}

} // namespace
